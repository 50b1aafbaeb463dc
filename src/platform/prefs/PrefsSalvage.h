#pragma once
// Private to the preference store: what can still be read out of a damaged store file,
// copied into a fresh one before the player is left with nothing. One damaged page should
// cost the rows on that page, not every preference and record the player has.
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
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
    /// The row numbers of the rows counted lost, by table.
    std::map<std::string, std::set<int64_t>> lostRows;
    /// Rows the backup gave that the damaged file no longer did, and how many of them
    /// stand where a lost row stood.
    size_t fromBackup = 0;
    size_t lostBack = 0;
    /// "12 rows that could still be read were copied into it, 3 were lost", and what the
    /// backup gave back: "; the backup of the last game over or purchase gave back 3 of
    /// them as they were then and 2 rows more, so none stays lost".
    std::string Describe() const;

   private:
    std::string DescribeFile() const;
  };

  /// Copies every row of every table of the store file at `damaged` that can still be
  /// read into `fresh` (open, outside any transaction), in one transaction. The damaged
  /// file is only read, never changed: its whole pages are read into memory and looked at
  /// there, so no journal beside it is replayed and nothing is locked.
  static Count Copy(const std::string& damaged, sqlite3* fresh);
  /// Then every row of the backup at `backup` (a whole copy of the store as it was at its
  /// last update) that `fresh` lacks goes in, with its row number: what the damaged file
  /// still gave is newer and stays. Counted into `count`.
  static void FromBackup(const std::string& backup, sqlite3* fresh, Count& count);
};

}  // namespace sl
