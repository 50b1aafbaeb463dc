#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui/Image.h"

namespace sl {
namespace {

TEST(Image, FillIsShownClampedWhileTheFieldKeepsItsValue) {
  struct Case { float fill; float shown; };
  const Case cases[] = {
      {0.4f, 0.4f},
      {2.5f, 1.0f},     // a stock of two and a half charges shows full
      {-0.0003f, 0.0f}, // a tank burnt slightly below empty
      {1.0f, 1.0f},
      {0.0f, 0.0f},
      {std::numeric_limits<float>::quiet_NaN(), 0.0f},
      {std::numeric_limits<float>::infinity(), 1.0f},
  };
  for (const Case& c : cases) {
    Image image;
    image.fillAmount = c.fill;
    EXPECT_EQ(image.shownFill(), c.shown) << c.fill;
    if (!std::isnan(c.fill)) {
      EXPECT_EQ(image.fillAmount, c.fill);
    }
  }
}

}  // namespace
}  // namespace sl
