/*
 * Turns a request path into a file's bytes and content type. Find cleans the path, resolves it on
 * disk and compares it with folder_, which the constructor resolved beforehand; a path that fails
 * any of this yields nullopt. When the browser accepts gzip, a file that IsText refuses is
 * answered from packed_, keyed by its resolved path and refreshed when its time or size changes.
 * Other files are read from disk on each request.
 */
#include "server/StaticSite.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace starlift::server {
namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

StaticSite::StaticSite(std::filesystem::path folder) {
  std::error_code error;
  // Links are resolved here because Find compares this path with fully resolved file paths. If
  // that fails, the absolute path stands in with its links unresolved.
  folder_ = std::filesystem::canonical(folder, error);
  if (error) folder_ = std::filesystem::absolute(folder);
}

// The extension must match in case too: a file named logo.PNG gets application/octet-stream.
std::string StaticSite::ContentTypeOf(const std::filesystem::path& file) {
  static const std::map<std::string, std::string> kTypes{
      {".html", "text/html; charset=utf-8"}, {".js", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},   {".json", "application/json"},
      {".webmanifest", "application/manifest+json"},
      {".wasm", "application/wasm"},         {".data", "application/octet-stream"},
      {".png", "image/png"},                 {".svg", "image/svg+xml"},
      {".ico", "image/x-icon"},              {".txt", "text/plain; charset=utf-8"},
      {".woff2", "font/woff2"},
  };
  const auto it = kTypes.find(file.extension().string());
  return it == kTypes.end() ? "application/octet-stream" : it->second;
}

bool StaticSite::IsText(const std::string& type) {
  return type.starts_with("text/") || type == "application/json" || type == "image/svg+xml";
}

// Compresses in one call: deflateBound sizes the buffer for the worst case, so a single Z_FINISH
// can reach Z_STREAM_END. Any other result gives an empty string, on which Find falls back to the
// plain bytes.
std::string StaticSite::Gzip(const std::string& bytes) {
  z_stream z{};
  // 15 + 16: a gzip wrapper, not zlib's own.
  if (deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  std::string out(deflateBound(&z, bytes.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return rc == Z_STREAM_END ? out : std::string();
}

std::optional<StaticSite::File> StaticSite::Find(const std::string& requestPath, bool acceptsGzip) {
  if (requestPath.empty() || requestPath[0] != '/' || requestPath.find('\0') != std::string::npos ||
      requestPath.find('\\') != std::string::npos)
    return std::nullopt;
  // Normalising folds a/../b into b, so a .. that is still left would climb out of the folder.
  std::filesystem::path relative = std::filesystem::path(std::string_view(requestPath).substr(1)).lexically_normal();
  for (const auto& part : relative)
    if (part == "..") return std::nullopt;
  std::filesystem::path file = folder_ / relative;
  std::error_code error;
  if (std::filesystem::is_directory(file, error)) file /= "index.html";
  // Nothing outside the folder, links included.
  const std::filesystem::path real = std::filesystem::canonical(file, error);
  if (error || !std::filesystem::is_regular_file(real, error)) return std::nullopt;
  // Compares whole path components: with the folder /srv/site, /srv/site/a.js matches to the end
  // of folder_, while /srv/site2/a.js stops at site2 and is refused.
  const auto [end, _] = std::mismatch(folder_.begin(), folder_.end(), real.begin(), real.end());
  if (end != folder_.end()) return std::nullopt;

  File found;
  found.contentType = ContentTypeOf(real);
  if (acceptsGzip && !IsText(found.contentType)) {
    const auto modified = std::filesystem::last_write_time(real, error);
    const auto size = std::filesystem::file_size(real, error);
    // Held while reading and compressing, so simultaneous first requests for a file do the work
    // once; requests for other packed files wait meanwhile.
    std::lock_guard lock(mutex_);
    Packed& packed = packed_[real.string()];
    if (packed.gzipped.empty() || packed.modified != modified || packed.size != size) {
      std::filesystem::path sibling = real;
      sibling += ".gz";
      // A .gz older than its file is stale: compress the file itself instead.
      std::error_code stale;
      std::optional<std::string> precompressed;
      if (std::filesystem::last_write_time(sibling, stale) >= modified && !stale) precompressed = ReadFile(sibling);
      std::optional<std::string> plain = precompressed ? std::nullopt : ReadFile(real);
      if (!precompressed && !plain) return std::nullopt;
      packed = {modified, size, precompressed ? *precompressed : Gzip(*plain)};
    }
    if (!packed.gzipped.empty()) {
      found.body = packed.gzipped;
      found.gzipped = true;
      return found;
    }
  }
  std::optional<std::string> plain = ReadFile(real);
  if (!plain) return std::nullopt;
  found.body = std::move(*plain);
  return found;
}

}  // namespace starlift::server
