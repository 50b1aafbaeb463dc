/*
 * Checks how text becomes positioned glyphs: alignment in a box, line breaking and UTF-8 decoding.
 * The layout tests share a fixture that fetches the font and skips them when there is none, while
 * decoding needs no font and runs regardless. Expected positions are worked out from the measured
 * line widths, not from fixed numbers.
 */
#include <gtest/gtest.h>

#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"

namespace sl {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font = Font::Regular();
    // A skip in SetUp keeps the test body from running, so the tests can dereference the font
    // without checking it.
    if (font == nullptr) GTEST_SKIP() << "DejaVu Sans is not installed";
  }
  const Font* font = nullptr;
};

TEST_F(TextLayoutTest, LinesAreAlignedInTheirBox) {
  const Vector2 box{600, 300};
  struct Case { int h, v; };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}}) {
    const TextLayout t = TextLayout::Build(*font, "Score: 12", 48, box, c.h, c.v, true);
    ASSERT_EQ(t.glyphs.size(), 8u);  // the space is not drawn
    const float left = t.glyphs.front().pen.x;
    const float right = t.glyphs.back().pen.x + t.glyphs.back().advance;
    const float expectedLeft = (box.x - t.lineWidths[0]) * 0.5f * c.h;
    EXPECT_NEAR(left, expectedLeft, 0.01f) << c.h;
    EXPECT_NEAR(right, expectedLeft + t.lineWidths[0], 0.5f) << c.h;
    const float baseline = t.glyphs.front().pen.y;
    EXPECT_GT(baseline, 0.0f);
    EXPECT_LT(baseline, box.y);
    if (c.v == 1) {
      EXPECT_NEAR(baseline, box.y / 2 + 48 * 0.3f, 48 * 0.2f);  // about the middle
    }
  }
}

TEST_F(TextLayoutTest, WrapsAtSpacesToFitTheWidth) {
  const std::string caption = "Watch a video for 15 coins";
  // The caption is measured on one line first, so the 0.6 share forces a break whatever the font's
  // exact widths are.
  const float oneLine = TextLayout::Build(*font, caption, 48, {5000, 100}, 0, 0, true).lineWidths[0];
  const TextLayout wrapped = TextLayout::Build(*font, caption, 48, {oneLine * 0.6f, 400}, 0, 0, true);
  ASSERT_EQ(wrapped.lineWidths.size(), 2u);
  for (float w : wrapped.lineWidths) EXPECT_LE(w, oneLine * 0.6f);
  EXPECT_GT(wrapped.glyphs.back().pen.y, wrapped.glyphs.front().pen.y);

  const TextLayout noWrap = TextLayout::Build(*font, caption, 48, {oneLine * 0.6f, 400}, 0, 0, false);
  EXPECT_EQ(noWrap.lineWidths.size(), 1u);
  // A long word gets its own line rather than being cut; "\n" always breaks.
  EXPECT_EQ(TextLayout::Build(*font, "Prometheus", 48, {10, 400}, 0, 0, true).lineWidths.size(), 1u);
  EXPECT_EQ(TextLayout::Build(*font, "You score:\n12", 48, {5000, 400}, 0, 0, true).lineWidths.size(), 2u);
}

TEST(TextDecode, ReadsUtf8AndReplacesBrokenBytes) {
  // Sequences of one, two and three bytes: C3 A9 gives E9, and E2 82 AC gives 20AC.
  EXPECT_EQ(TextLayout::Decode("A\xC3\xA9\xE2\x82\xAC"), (std::vector<uint32_t>{'A', 0xE9, 0x20AC}));
  EXPECT_EQ(TextLayout::Decode("\xC3"), (std::vector<uint32_t>{0xFFFD}));
  // FF can't occur in UTF-8, so it alone is replaced and decoding goes on with the next byte. The
  // escape ends before the x because x is not a hex digit.
  EXPECT_EQ(TextLayout::Decode("\xFFx"), (std::vector<uint32_t>{0xFFFD, 'x'}));
}

}  // namespace
}  // namespace sl
