#pragma once
// One request line read strictly. The JSON reader alone lets three things through without
// a word: it stops at a NUL byte (so the first half of such a line would run), it keeps
// the last of a key given twice in one object, and it says only "parse error" for bytes
// that are not UTF-8. Each is refused here with an error that names it.
#include <nlohmann/json.hpp>
#include <string>

namespace sl {

class RequestLine {
 public:
  struct Parsed {
    nlohmann::ordered_json value;  // discarded when error is set
    std::string error;             // "" when the line is well-formed JSON
  };
  static Parsed Parse(const std::string& line);

  /// Offset of the first byte that does not belong to well-formed UTF-8 (overlong forms,
  /// surrogates and code points past U+10FFFF included), or npos.
  static size_t FirstBadUtf8Byte(std::string_view text);
};

}  // namespace sl
