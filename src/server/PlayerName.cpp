/*
 * Turns a typed name into the form to store, or gives the reason for refusing it. The text is
 * normalized before it is checked, so the limits apply to what is returned.
 */
#include "server/PlayerName.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace starlift::server {
namespace {

constexpr int32_t kMaxCharacters = 16;

bool ValidUtf8(std::string_view text) {
  int32_t i = 0;
  const int32_t length = static_cast<int32_t>(text.size());
  while (i < length) {
    UChar32 c;
    U8_NEXT(text.data(), i, length, c);
    if (c < 0) return false;
  }
  return true;
}

}  // namespace

PlayerName::Checked PlayerName::Check(std::string_view utf8) {
  // Bounds the work before any decoding and keeps the later casts to int32_t in range.
  if (utf8.size() > 1024) return {{}, "a name is 1 to 16 characters"};
  if (!ValidUtf8(utf8)) return {{}, "a name must be UTF-8 text"};
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return {{}, "names cannot be checked on this server"};
  // NFC joins a letter and its combining accent where a single character exists, so "e" plus an
  // acute accent counts as one.
  icu::UnicodeString name = nfc->normalize(icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size()))), status);
  if (U_FAILURE(status)) return {{}, "a name must be UTF-8 text"};
  // Comes before the trim, which could otherwise silently drop a tab at either end.
  for (int32_t i = 0; i < name.length(); i = name.moveIndex32(i, 1)) {
    const UChar32 c = name.char32At(i);
    if (u_iscntrl(c) || u_charType(c) == U_FORMAT_CHAR) return {{}, "a name may not hold control characters"};
  }
  name.trim();

  int32_t characters = 0;
  for (int32_t i = 0; i < name.length(); i = name.moveIndex32(i, 1)) {
    const UChar32 c = name.char32At(i);
    const bool allowed = u_isalpha(c) || u_isdigit(c) || c == ' ' || c == '-' || c == '_';
    if (!allowed) return {{}, "a name holds only letters, digits, spaces, '-' and '_'"};
    ++characters;
  }
  // Counts code points, not bytes; a name of spaces alone is trimmed to 0 and refused.
  if (characters < 1 || characters > kMaxCharacters) return {{}, "a name is 1 to 16 characters"};
  std::string out;
  name.toUTF8String(out);
  return {out, {}};
}

}  // namespace starlift::server
