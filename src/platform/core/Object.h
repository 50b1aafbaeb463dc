#pragma once
// Base of everything a weak reference can point at (objects and components), and the
// slot table that turns a handle into a live pointer or nothing.
#include <cstdint>
#include <string>
#include <vector>

namespace sl {

/// Index into the slot table plus the generation the slot had when the handle was made.
struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
  bool operator==(const Handle&) const = default;
};

class Object {
 public:
  Object();
  Object(const Object&);             // a copy gets its own slot and id
  Object& operator=(const Object&);  // keeps this object's own slot and id
  virtual ~Object();

  Handle handle() const { return handle_; }
  /// Unique for the life of the process; the automation protocol's object id.
  uint64_t id() const { return id_; }

  /// Live object for a handle, or nullptr once it has been released. Inline: every weak
  /// reference in every step comes through here.
  static Object* Resolve(Handle h) {
    if (h.generation == 0 || h.index >= slotCount_) return nullptr;
    const Slot& slot = slots_[h.index];
    return slot.generation == h.generation ? slot.object : nullptr;
  }
  /// Live object for a process id, or nullptr.
  static Object* FindById(uint64_t id);

 protected:
  /// Makes every handle to this object read as empty from now on (end-of-frame removal).
  void ReleaseHandle();

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  friend struct SlotTable;
  // The slot table's storage as Resolve reads it; the table republishes it when it grows
  // and clears it when it goes at exit.
  static inline const Slot* slots_ = nullptr;
  static inline uint32_t slotCount_ = 0;

  Handle handle_;
  uint64_t id_ = 0;
};

/// Type-erased weak reference, so reflection can see and re-point reference fields.
class RefBase {
 public:
  Handle handle;
  /// Whether this reference may point at the object (type check for the automation "set").
  using Accepts = bool (*)(Object*);
  Accepts accepts = nullptr;

  Object* GetObject() const { return Object::Resolve(handle); }
  /// Points the reference at obj when its type fits; returns false (unchanged) otherwise.
  bool Assign(Object* obj) {
    if (obj == nullptr) { handle = {}; return true; }
    if (accepts != nullptr && !accepts(obj)) return false;
    handle = obj->handle();
    return true;
  }
};

/// Weak reference to an object or component: reads as empty once the target is removed.
template <class T>
class Ref : public RefBase {
 public:
  Ref() { accepts = &AcceptsT; }
  Ref(std::nullptr_t) : Ref() {}
  Ref(T* target) : Ref() { if (target) handle = static_cast<Object*>(target)->handle(); }
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return static_cast<T*>(Object::Resolve(handle)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { handle = {}; }

 private:
  static bool AcceptsT(Object* o) { return dynamic_cast<T*>(o) != nullptr; }
};

}  // namespace sl
