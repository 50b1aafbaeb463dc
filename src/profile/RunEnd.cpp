/*
 * Turns the cause of a run's end into a stored key and a sentence for the player, and the key back
 * into a cause, all through one table.
 */
#include "profile/RunEnd.h"

#include <iterator>

#include "platform/prefs/PlayerPrefs.h"
#include "profile/PrefKeys.h"

namespace starlift {

namespace {

struct Spelling {
  RunEnd::Cause cause;
  const char* key;
  const char* sentence;
};

// Unknown has no row, so Find returns null for it and KeyOf and SentenceOf give an empty string. A
// new cause needs a row here, or Store would write an empty value that reads back as Unknown.
constexpr Spelling kSpellings[] = {
    {RunEnd::Cause::Planet, "Planet", "Crashed into a planet"},
    {RunEnd::Cause::Asteroid, "Asteroid", "Hit by an asteroid"},
    {RunEnd::Cause::BlackHole, "BlackHole", "Swallowed by a black hole"},
    {RunEnd::Cause::Fuel, "Fuel", "Out of fuel"},
};

const Spelling* Find(RunEnd::Cause cause) {
  for (const Spelling& s : kSpellings)
    if (s.cause == cause) return &s;
  return nullptr;
}

}  // namespace

const char* RunEnd::KeyOf(Cause cause) {
  const Spelling* s = Find(cause);
  return s ? s->key : "";
}

RunEnd::Cause RunEnd::FromKey(const std::string& key) {
  for (const Spelling& s : kSpellings)
    if (key == s.key) return s.cause;
  return Cause::Unknown;
}

const char* RunEnd::SentenceOf(Cause cause) {
  const Spelling* s = Find(cause);
  return s ? s->sentence : "";
}

void RunEnd::Store(Cause cause) {
  // Deleting the key keeps an earlier run's cause from being read back as this one's.
  if (cause == Cause::Unknown)
    sl::PlayerPrefs::DeleteKey(PrefKeys::kLastRunEnd);
  else
    sl::PlayerPrefs::SetString(PrefKeys::kLastRunEnd, KeyOf(cause));
}

RunEnd::Cause RunEnd::Stored() { return FromKey(sl::PlayerPrefs::GetString(PrefKeys::kLastRunEnd)); }

}  // namespace starlift
