#include "profile/Wallet.h"

#include <algorithm>
#include <limits>

#include "platform/prefs/PlayerPrefs.h"
#include "profile/PrefKeys.h"

namespace starlift {

int Wallet::Balance() { return sl::PlayerPrefs::GetInt(PrefKeys::kCoins); }

std::string Wallet::Caption() {
  if (!sl::PlayerPrefs::HasKey(PrefKeys::kCoins)) return "Coins: 0";
  return "Coins: " + std::to_string(Balance());
}

int Wallet::Add(int amount) {
  const int before = Balance();
  // Summed in a wider type so it cannot overflow before the clamp: a balance of 2147483600 plus
  // 100 is stored as 2147483647, and 47 is returned.
  const long long sum = static_cast<long long>(before) + amount;
  const int after = static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                           std::numeric_limits<int>::max()));
  sl::PlayerPrefs::SetInt(PrefKeys::kCoins, after);
  // Both sides are ints and the change is no larger than `amount`, so it fits an int.
  return static_cast<int>(static_cast<long long>(after) - before);
}

bool Wallet::CanPay(int price) { return price >= 0 && Balance() >= price; }

bool Wallet::Pay(int price) {
  if (!CanPay(price)) return false;
  sl::PlayerPrefs::SetInt(PrefKeys::kCoins, Balance() - price);
  sl::PlayerPrefs::Backup();  // what was bought (set before paying) and what it cost
  return true;
}

}  // namespace starlift
