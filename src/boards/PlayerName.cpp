/*
 * Judges a name by trimming it, decoding it as UTF-8 one character at a time and testing each code
 * point against a small set, so the length limit counts characters and not bytes. Problem stops at
 * the first step that fails and checks the length last, once the characters have all passed.
 */
#include "boards/PlayerName.h"

#include <cstdint>
#include <optional>

namespace starlift {

namespace {

// The next UTF-8 character of `text` at `at` (moved past it), or nothing for a broken one.
std::optional<uint32_t> NextCharacter(std::string_view text, size_t& at) {
  // Needs at < text.size(); the loop in Problem makes sure of it.
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  int more = 0;
  uint32_t c = 0;
  if ((lead & 0xE0) == 0xC0) {
    more = 1;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    more = 2;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    more = 3;
    c = lead & 0x07;
  } else {
    return std::nullopt;
  }
  for (int i = 0; i < more; ++i) {
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  }
  // Indexed by the number of continuation bytes: the bytes C0 80 decode to 0, below 0x80, so this
  // overlong form is refused.
  static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (c < kLeast[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return c;
}

// Letters the game can draw and the server counts as letters: ASCII and Latin-1's.
bool Allowed(uint32_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  if (c == ' ' || c == '-' || c == '_') return true;
  // D7 and F7 are the multiplication and division signs, which sit among Latin-1's letters.
  return c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7;
}

}  // namespace

std::string PlayerName::Trimmed(std::string_view name) {
  const size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  const size_t last = name.find_last_not_of(' ');
  return std::string(name.substr(first, last - first + 1));
}

std::string PlayerName::Problem(std::string_view name) {
  const std::string trimmed = Trimmed(name);
  if (trimmed.empty()) return "A name needs at least one letter or digit";
  size_t count = 0;
  for (size_t at = 0; at < trimmed.size();) {
    const std::optional<uint32_t> c = NextCharacter(trimmed, at);
    if (!c || !Allowed(*c)) return "A name holds only letters, digits, spaces, - and _";
    ++count;
  }
  // Sixteen "é" take 32 bytes but count as 16, so they fit.
  if (count > kMaxLength) return "A name is at most 16 characters long";
  return "";
}

}  // namespace starlift
