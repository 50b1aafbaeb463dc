// The coin balance: the one sum every reward goes through, and what a price may take.
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "platform/files/TempFolder.h"
#include "platform/prefs/PlayerPrefs.h"
#include "profile/Wallet.h"

namespace starlift::test {
namespace {

using sl::PlayerPrefs;

class WalletTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::Open(folder.Join("prefs.sqlite3")); }
  void TearDown() override { PlayerPrefs::Close(); }
  static void Store(std::optional<int> coins) {
    if (coins) PlayerPrefs::SetInt("Coins", *coins);
    else PlayerPrefs::DeleteKey("Coins");
  }

  sl::test::TempFolder folder;
};

TEST_F(WalletTest, AddSaturatesAtTheLimitsAndSaysWhatItReallyAdded) {
  struct Case {
    std::optional<int> before;
    int amount, after, added;
  };
  const Case cases[] = {
      {std::nullopt, 7, 7, 7},      // the first coins create the key
      {40, 15, 55, 15},
      {INT_MAX - 3, 10, INT_MAX, 3},  // a huge balance does not wrap round
      {INT_MAX, 1, INT_MAX, 0},
      {INT_MIN + 2, -5, INT_MIN, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    Store(c.before);
    EXPECT_EQ(Wallet::Add(c.amount), c.added);
    EXPECT_EQ(Wallet::Balance(), c.after);
  }
}

TEST_F(WalletTest, APriceIsPaidOnlyFromEnoughCoinsAndNeverGoesBelowZero) {
  struct Case {
    std::optional<int> before;
    int price;
    bool paid;
    int after;
  };
  const Case cases[] = {
      {100, 100, true, 0},
      {100, 101, false, 100},
      {std::nullopt, 0, true, 0},
      {50, -10, false, 50},  // a negative price would give coins away
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    Store(c.before);
    EXPECT_EQ(Wallet::CanPay(c.price), c.paid);
    EXPECT_EQ(Wallet::Pay(c.price), c.paid);
    EXPECT_EQ(Wallet::Balance(), c.after);
  }
  Store(std::nullopt);
  EXPECT_EQ(Wallet::Caption(), "Coins: 0");
  Store(42);
  EXPECT_EQ(Wallet::Caption(), "Coins: 42");
}

}  // namespace
}  // namespace starlift::test
