/*
 * Gives each Object a slot and an id on construction and takes both back on release. Slots are
 * reused, so a generation number tells a stale handle from a current one, while ids only count
 * upward. Object::Resolve reads the published pointer and count, not the table itself.
 */
#include "platform/core/Object.h"

#include <unordered_map>

namespace sl {

struct SlotTable {
  std::vector<Object::Slot> slots{Object::Slot{}};  // slot 0 is never used
  std::vector<uint32_t> freeSlots;
  std::unordered_map<uint64_t, Object*> byId;
  uint64_t nextId = 1;

  SlotTable() { Publish(); }
  ~SlotTable() {
    Object::slots_ = nullptr;
    Object::slotCount_ = 0;
  }
  void Publish() const {
    Object::slots_ = slots.data();
    Object::slotCount_ = static_cast<uint32_t>(slots.size());
  }
};

namespace {
SlotTable& table() {
  static SlotTable t;
  return t;
}
}  // namespace

Object::Object() {
  SlotTable& t = table();
  uint32_t index;
  if (!t.freeSlots.empty()) {
    index = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
    // Growing may move the vector's storage, so the pointer Resolve reads must be refreshed at
    // once.
    t.Publish();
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
  // Generation 0 marks a handle already released, so the destructor does nothing after an earlier
  // release.
  if (handle_.generation == 0) return;
  SlotTable& t = table();
  Slot& slot = t.slots[handle_.index];
  slot.object = nullptr;
  // Handle {5, 1} stops matching once slot 5 moves to generation 2; on wrap-around 0 is skipped
  // because it means no object.
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  t.freeSlots.push_back(handle_.index);
  t.byId.erase(id_);
  handle_.generation = 0;
}

Object* Object::FindById(uint64_t id) {
  SlotTable& t = table();
  auto it = t.byId.find(id);
  return it == t.byId.end() ? nullptr : it->second;
}

}  // namespace sl
