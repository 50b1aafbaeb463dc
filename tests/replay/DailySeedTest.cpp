/*
 * Checks the conversions between date text, calendar date, day count and seed, first row by row
 * against a table file, then at chosen edges of the calendar and of the UTC day.
 */
#include "replay/DailySeed.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace starlift {
namespace {

// The table the game, the browser build and the board server are all held to.
TEST(DailySeedTest, EveryDateOfTheSharedTableGivesItsSeed) {
  std::ifstream table(std::string(STARLIFT_SOURCE_DIR) + "/tests/replay/daily-seeds.tsv");
  ASSERT_TRUE(table) << "tests/replay/daily-seeds.tsv";
  std::string line;
  int rows = 0;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string text;
    uint64_t seed = 0;
    fields >> text >> seed;
    const auto date = DailySeed::Parse(text);
    // Stops the test here, since the lines below dereference the date.
    ASSERT_TRUE(date) << text;
    EXPECT_EQ(DailySeed::Of(*date), seed) << text;
    EXPECT_EQ(DailySeed::Format(*date), text);
    EXPECT_EQ(DailySeed::FromDays(DailySeed::DaysSinceEpoch(*date)), *date) << text;
    ++rows;
  }
  // A table of only blank and # lines would pass without one comparison.
  EXPECT_GT(rows, 0);
}

TEST(DailySeedTest, DatesParseOnlyInTheirOneFormAndUtcDaysTurnAtMidnight) {
  for (const char* bad : {"2027-02-29", "2027-13-01", "2027-00-10", "2027-1-01", "27-01-01x", "2027/01/01",
                          "", "2027-01-32", "1900-02-29"})
    EXPECT_FALSE(DailySeed::Parse(bad)) << bad;
  // 2000 divides by 400 and is a leap year; 1900, refused above, is not.
  EXPECT_TRUE(DailySeed::Parse("2000-02-29"));
  EXPECT_EQ(DailySeed::UtcDateOf(0), (CalendarDate{1970, 1, 1}));
  // Needs rounding down: -1 / 86400 truncated toward zero would give day 0.
  EXPECT_EQ(DailySeed::UtcDateOf(-1), (CalendarDate{1969, 12, 31}));
  // 1798761600 is 20819 * 86400, so one second earlier is still day 20818.
  EXPECT_EQ(DailySeed::UtcDateOf(1798761599), (CalendarDate{2026, 12, 31}));
  EXPECT_EQ(DailySeed::UtcDateOf(1798761600), (CalendarDate{2027, 1, 1}));
}

}  // namespace
}  // namespace starlift
