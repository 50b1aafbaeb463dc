#pragma once
// How many players on a board score above S, in at most 31 rows: a Fenwick tree over the
// scores, kept in the store's table `score_tree` (board, node, players). A board's slot
// for a score puts higher scores first, as the boards sort; a player's best adds one at
// its slot, and a better best moves it.
#include <cstdint>
#include <vector>

namespace starlift::server {

class ScoreTree {
 public:
  /// Slots 0 .. kSlots - 1; the highest score a board tells apart is kSlots - 1.
  static constexpr int64_t kSlots = int64_t{1} << 31;

  static int64_t SlotOf(int64_t score);
  /// The nodes whose counts add up to the players in slots below `slot` (better scores).
  static std::vector<int64_t> CountingNodes(int64_t slot);
  /// The nodes one player in `slot` counts in.
  static std::vector<int64_t> AddingNodes(int64_t slot);
};

}  // namespace starlift::server
