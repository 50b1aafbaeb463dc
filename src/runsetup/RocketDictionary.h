#pragma once
// The rocket catalogue: model name to template, iterated in the order the names were added
// (the store's panels and the lines of "settings.JSON" follow that order).
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace starlift {

class RocketDictionary {
 public:
  using Entry = std::pair<std::string, sl::Ref<sl::GameObject>>;

  /// Adds a model at the end; a name already present keeps its place and takes the template.
  void Add(const std::string& name, sl::Ref<sl::GameObject> rocketTemplate);
  bool Contains(const std::string& name) const;
  /// The template under `name`; empty when the name is unknown or its template is missing.
  sl::Ref<sl::GameObject> Get(const std::string& name) const;

  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace starlift
