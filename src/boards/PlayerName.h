#pragma once
// The boards' rule for a player's name, checked before anything is sent: 1 to 16
// characters of letters, digits, space, '-' and '_' once the spaces around it are
// trimmed. The server checks it again (after Unicode NFC); the game only offers
// characters the rule takes, so a name it lets through the server takes too.
#include <string>
#include <string_view>

namespace starlift {

class PlayerName {
 public:
  static constexpr size_t kMaxLength = 16;

  /// The name as the boards keep it: without the spaces around it.
  static std::string Trimmed(std::string_view name);
  /// Why the boards would refuse it ("" when they take it), in one line for the player.
  static std::string Problem(std::string_view name);
};

}  // namespace starlift
