#pragma once
// Registers, by name, the public operations of the pick-ups, so tools can call them.
namespace starlift {

class PickUpOperations {
 public:
  static void Register();
};

}  // namespace starlift
