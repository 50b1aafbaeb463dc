/*
 * Keeps the models in a plain vector and finds them by a linear scan with exact, case-sensitive
 * name matching, so iteration follows the order of adding.
 */
#include "runsetup/RocketDictionary.h"

#include <algorithm>

namespace starlift {

void RocketDictionary::Add(const std::string& name, sl::Ref<sl::GameObject> rocketTemplate) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.first == name; });
  if (it != entries_.end()) {
    it->second = rocketTemplate;
    return;
  }
  entries_.emplace_back(name, rocketTemplate);
}

bool RocketDictionary::Contains(const std::string& name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.first == name; });
}

sl::Ref<sl::GameObject> RocketDictionary::Get(const std::string& name) const {
  for (const Entry& e : entries_)
    if (e.first == name) return e.second;
  // An unknown name and a missing template give the same empty reference; Contains() tells them
  // apart.
  return {};
}

}  // namespace starlift
