#pragma once
// The browser build's folder served as it is: its files' own types (application/wasm for
// the game), index.html for a folder, nothing outside the folder. Text goes compressed by
// the HTTP layer when the browser accepts it; the large binary files go gzipped too, from a
// FILE.gz beside them when there is one, else compressed once and kept.
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace starlift::server {

class StaticSite {
 public:
  explicit StaticSite(std::filesystem::path folder);

  struct File {
    std::string body;
    std::string contentType;
    bool gzipped = false;
  };
  /// The file for a request path (already percent-decoded), or nullopt (404).
  std::optional<File> Find(const std::string& requestPath, bool acceptsGzip);

  static std::string ContentTypeOf(const std::filesystem::path& file);
  /// True for types the HTTP layer compresses by itself.
  static bool IsText(const std::string& contentType);
  static std::string Gzip(const std::string& bytes);

 private:
  struct Packed {
    std::filesystem::file_time_type modified;
    uintmax_t size = 0;
    std::string gzipped;
  };
  std::filesystem::path folder_;
  std::mutex mutex_;
  std::map<std::string, Packed> packed_;
};

}  // namespace starlift::server
