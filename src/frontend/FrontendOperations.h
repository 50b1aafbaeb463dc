#pragma once
// The front end's public operations, registered by name for tools (the automation
// protocol's "call").

namespace starlift {

class FrontendOperations {
 public:
  /// Registers the operations of the menus, the store, the tuning shop and the pause and
  /// game-over menus. Calling it again changes nothing.
  static void Register();
};

}  // namespace starlift
