#pragma once
// Private to the preference store: what can still be read out of a damaged store file,
// copied into a fresh one before the player is left with nothing. One damaged page should
// cost the rows on that page, not every preference and record the player has.
#include <cstddef>
#include <string>

struct sqlite3;

namespace sl {

class PrefsSalvage {
 public:
  struct Count {
    size_t saved = 0;
    size_t lost = 0;
    /// How sure `lost` is: counted row by row, estimated from the row numbers around a
    /// damaged part, or unknown (the damage hides how much there was).
    enum class Lost { Counted, Estimated, Unknown } how = Lost::Counted;
    /// "12 rows that could still be read were copied into it, 3 were lost".
    std::string Describe() const;
  };

  /// Copies every row of every table of the store file at `damaged` that can still be
  /// read into `fresh` (open, outside any transaction), in one transaction. The damaged
  /// file is only read, never changed: its whole pages are read into memory and looked at
  /// there, so no journal beside it is replayed and nothing is locked.
  static Count Copy(const std::string& damaged, sqlite3* fresh);
};

}  // namespace sl
