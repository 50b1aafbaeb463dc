/*
 * Keeps the coin balance in the player preferences under one key and reads it afresh on each call,
 * so nothing is cached here.
 */
#include "frontend/Wallet.h"

#include <algorithm>
#include <limits>

#include "platform/prefs/PlayerPrefs.h"
#include "runsetup/PrefKeys.h"

namespace starlift {

int Wallet::Balance() { return sl::PlayerPrefs::GetInt(PrefKeys::kCoins); }

std::string Wallet::Caption() {
  if (!sl::PlayerPrefs::HasKey(PrefKeys::kCoins)) return "Coins: 0";
  return "Coins: " + std::to_string(Balance());
}

void Wallet::Add(int amount) {
  // Summing in long long avoids int overflow: 2147483647 plus 15 is clamped back to 2147483647.
  const long long sum = static_cast<long long>(Balance()) + amount;
  const long long clamped = std::min<long long>(
      std::max<long long>(sum, std::numeric_limits<int>::min()), std::numeric_limits<int>::max());
  sl::PlayerPrefs::SetInt(PrefKeys::kCoins, static_cast<int>(clamped));
}

// Without the sign test, Pay would add coins for a negative price.
bool Wallet::CanPay(int price) { return price >= 0 && Balance() >= price; }

bool Wallet::Pay(int price) {
  if (!CanPay(price)) return false;
  sl::PlayerPrefs::SetInt(PrefKeys::kCoins, Balance() - price);
  return true;
}

}  // namespace starlift
