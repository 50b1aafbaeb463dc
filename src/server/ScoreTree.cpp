#include "server/ScoreTree.h"

#include <algorithm>

namespace starlift::server {

int64_t ScoreTree::SlotOf(int64_t score) { return kSlots - 1 - std::clamp<int64_t>(score, 0, kSlots - 1); }

// Node i (1-based) holds the slots (i - lowbit(i), i]; slot s is index s + 1.
std::vector<int64_t> ScoreTree::CountingNodes(int64_t slot) {
  std::vector<int64_t> nodes;
  for (int64_t i = slot; i > 0; i -= i & -i) nodes.push_back(i);
  return nodes;
}

std::vector<int64_t> ScoreTree::AddingNodes(int64_t slot) {
  std::vector<int64_t> nodes;
  for (int64_t i = slot + 1; i <= kSlots; i += i & -i) nodes.push_back(i);
  return nodes;
}

}  // namespace starlift::server
