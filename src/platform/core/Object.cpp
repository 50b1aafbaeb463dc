#include "platform/core/Object.h"

#include <unordered_map>

namespace sl {

namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used
  std::vector<uint32_t> freeSlots;
  std::unordered_map<uint64_t, Object*> byId;
  uint64_t nextId = 1;
};
Table& table() {
  static Table t;
  return t;
}
}  // namespace

Object::Object() {
  Table& t = table();
  uint32_t index;
  if (!t.freeSlots.empty()) {
    index = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
  }
  t.slots[index].object = this;
  handle_ = Handle{index, t.slots[index].generation};
  id_ = t.nextId++;
  t.byId.emplace(id_, this);
}

Object::Object(const Object&) : Object() {}

Object& Object::operator=(const Object&) { return *this; }

Object::~Object() { ReleaseHandle(); }

void Object::ReleaseHandle() {
  if (handle_.generation == 0) return;
  Table& t = table();
  Slot& slot = t.slots[handle_.index];
  slot.object = nullptr;
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  t.freeSlots.push_back(handle_.index);
  t.byId.erase(id_);
  handle_.generation = 0;
}

Object* Object::Resolve(Handle h) {
  if (h.generation == 0) return nullptr;
  Table& t = table();
  if (h.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[h.index];
  return slot.generation == h.generation ? slot.object : nullptr;
}

Object* Object::FindById(uint64_t id) {
  Table& t = table();
  auto it = t.byId.find(id);
  return it == t.byId.end() ? nullptr : it->second;
}

}  // namespace sl
