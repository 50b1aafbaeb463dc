// The whole-file line reader on arbitrary bytes, read from a real file as the game reads
// "settings.JSON": it must split exactly at LF, CRLF and CR (checked against a plain
// reference splitter), and lines written back atomically must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzTempDir.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"

namespace {

const fuzz::FuzzTempDir& Scratch() {
  static fuzz::FuzzTempDir dir;
  return dir;
}

// The rule stated plainly: a line ends at CR, LF or CR LF; a final line end starts no
// further line; a leading UTF-8 byte-order mark is not part of the text.
std::vector<std::string> ReferenceSplit(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string> lines;
  std::string current;
  bool open = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(current);
      current.clear();
      open = false;
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      current.push_back(c);
      open = true;
    }
  }
  if (open) lines.push_back(current);
  return lines;
}

void WriteRaw(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) fuzz::Fail("cannot create the scratch file");
  if (size > 0 && std::fwrite(data, 1, size, file) != size) fuzz::Fail("cannot fill the scratch file");
  std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sl::Log::SetQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = Scratch().Join("settings.JSON");
  WriteRaw(path, data, size);
  const auto read = sl::Files::TryReadAllLines(path);
  if (!read) fuzz::Fail("an existing file could not be read");
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (*read != ReferenceSplit(text)) fuzz::Fail("lines split differently from the rule");
  if (sl::Files::SplitLines(text) != *read) fuzz::Fail("reading a file and splitting its text disagree");

  // A line that starts with a byte-order mark loses it on the way back, by the rule
  // above; the game never writes one.
  const bool leadingMark = !read->empty() && read->front().starts_with("\xEF\xBB\xBF");
  if (!sl::Files::WriteAllLines(path, *read)) fuzz::Fail("writing lines without line breaks failed");
  if (!leadingMark && sl::Files::ReadAllLines(path) != *read)
    fuzz::Fail("lines written atomically did not read back the same");
  sl::Log::TakeRecent();
  return 0;
}
