/*
 * Turns one line of text into JSON, with checks the parser does not make itself. Parse first
 * refuses NUL bytes, then bytes that are not UTF-8, and then runs the parser with a callback that
 * watches for repeated keys. The first problem found decides the error text.
 */
#include "platform/automation/RequestLine.h"

#include <set>
#include <vector>

namespace sl {

size_t RequestLine::FirstBadUtf8Byte(std::string_view text) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // The length of the sequence and the range its second byte must fall in, which rules
    // out overlong forms (E0, F0), surrogates (ED) and values past U+10FFFF (F4).
    size_t length = 0;
    // The default bounds are those of an ordinary continuation byte; a few leads below narrow
    // them.
    unsigned char low = 0x80, high = 0xBF;
    // Leads C0 and C1 could start overlong forms alone, and 80..BF are continuation bytes, so all
    // of these fall through to the refusal.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead == 0xE0) length = 3, low = 0xA0;
    else if (lead == 0xED) length = 3, high = 0x9F;
    else if (lead >= 0xE1 && lead <= 0xEF) length = 3;
    else if (lead == 0xF0) length = 4, low = 0x90;
    else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
    else if (lead == 0xF4) length = 4, high = 0x8F;
    else return i;
    // For example E2 82 AC passes, while ED A0 80 fails because A0 is above 9F. The offset
    // returned is that of the lead byte.
    if (i + 1 >= text.size() || byte(i + 1) < low || byte(i + 1) > high) return i;
    for (size_t k = 2; k < length; ++k)
      if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80) return i;
    i += length;
  }
  return std::string_view::npos;
}

RequestLine::Parsed RequestLine::Parse(const std::string& line) {
  using Json = nlohmann::ordered_json;
  Parsed parsed;
  // NUL is valid UTF-8, so the check after this one would let it through.
  if (const size_t nul = line.find('\0'); nul != std::string::npos) {
    parsed.error = "the line holds a NUL byte (at byte " + std::to_string(nul) + ")";
    return parsed;
  }
  if (const size_t bad = FirstBadUtf8Byte(line); bad != std::string::npos) {
    parsed.error = "the line is not UTF-8 (at byte " + std::to_string(bad) + ")";
    return parsed;
  }
  // The keys seen so far in each object still open, innermost last.
  std::vector<std::set<std::string>> open;
  std::string twice;
  // Each object gets its own set: {"a":{"a":1}} is accepted, {"a":1,"a":2} is not. Returning true
  // keeps all values in the result.
  auto watch = [&](int, Json::parse_event_t event, Json& value) {
    switch (event) {
      case Json::parse_event_t::object_start: open.emplace_back(); break;
      case Json::parse_event_t::object_end: open.pop_back(); break;
      case Json::parse_event_t::key:
        if (!open.back().insert(value.get<std::string>()).second && twice.empty())
          twice = value.get<std::string>();
        break;
      default: break;
    }
    return true;
  };
  // The false turns exceptions off, so a syntax error shows as a discarded value while error stays
  // empty.
  parsed.value = Json::parse(line, watch, false);
  if (!parsed.value.is_discarded() && !twice.empty()) {
    parsed.value = Json(Json::value_t::discarded);
    parsed.error = "the key \"" + twice + "\" is given twice in one object";
  }
  return parsed;
}

}  // namespace sl
