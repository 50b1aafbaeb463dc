#pragma once
// A component's entry in its scene's physics world. Copies (template instances) start
// unregistered: they join a world of their own when they wake up.

namespace sl {

template <class Record>
struct PhysicsLink {
  Record* record = nullptr;  // owned by the world; cleared by whichever side goes first

  PhysicsLink() = default;
  PhysicsLink(const PhysicsLink&) {}
  PhysicsLink& operator=(const PhysicsLink&) { return *this; }
};

}  // namespace sl
