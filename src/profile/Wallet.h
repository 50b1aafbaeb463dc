#pragma once
// The coin balance in the preference store ("Coins"): the one place coins are added, paid
// and shown, by the game-over save, the store and the tuning shop alike.
#include <string>

namespace starlift {

class Wallet {
 public:
  /// The balance; 0 while the key is absent.
  static int Balance();
  /// "Coins: {0}" with the balance, "Coins: 0" while the key is absent.
  static std::string Caption();
  /// Adds a reward, saturating instead of wrapping round at the integer limit; returns what
  /// the balance really changed by.
  static int Add(int amount);
  /// Whether `price` can be paid: a balance at or above it, and never a negative price.
  static bool CanPay(int price);
  /// Takes `price` when CanPay; true when it did. The balance never goes below 0.
  static bool Pay(int price);
};

}  // namespace starlift
