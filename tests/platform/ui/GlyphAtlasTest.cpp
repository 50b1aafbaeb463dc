// The glyph atlas starts small and doubles as glyphs arrive: glyphs already placed keep their
// places and pixels, new ones never overlap them, and only the largest side is ever full.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/GlyphAtlas.h"

namespace sl::test {
namespace {

// Collects the alpha byte of each pixel in the glyph's box, row by row. Rows are as long as the
// atlas's current side, so the same place has another offset after growth: pixel (3, 2) has its
// alpha at byte 2063 with a side of 256 and at byte 4111 with a side of 512.
std::vector<uint8_t> Coverage(const GlyphAtlas& atlas, const GlyphAtlas::Glyph& g) {
  std::vector<uint8_t> alpha;
  for (int y = g.y; y < g.y + g.height; ++y)
    for (int x = g.x; x < g.x + g.width; ++x)
      alpha.push_back(atlas.pixels()[(static_cast<size_t>(y) * atlas.side() + x) * 4 + 3]);
  return alpha;
}

// Boxes are half open, so glyphs that only touch do not overlap: one at x 0 with width 10 and one
// at x 10 are apart.
bool Overlap(const GlyphAtlas::Glyph& a, const GlyphAtlas::Glyph& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(GlyphAtlasTest, GrowsAsGlyphsArriveKeepingThePlacedOnes) {
  const Font* font = Font::Bold();
  ASSERT_NE(font, nullptr);
  for (int pixels : {29, 250}) {
    GlyphAtlas atlas(*font, pixels);
    const int firstSide = atlas.side();
    EXPECT_LE(firstSide, pixels <= 64 ? 256 : 1024) << "a small start at " << pixels << " px";
    // Copied by value, so the comparison after the alphabet has the old place whatever growth does
    // to the atlas's own records.
    const GlyphAtlas::Glyph early = *atlas.Find('S');
    const std::vector<uint8_t> earlyCoverage = Coverage(atlas, early);

    std::vector<GlyphAtlas::Glyph> placed;
    const std::string alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!?%&@#$";
    for (char c : alphabet) {
      const GlyphAtlas::Glyph* g = atlas.Find(static_cast<unsigned char>(c));
      ASSERT_NE(g, nullptr) << c << " at " << pixels << " px";
      // A glyph without width covers no pixels, so it has no part in the overlap check.
      if (g->width > 0) placed.push_back(*g);
    }
    if (pixels == 250) {
      EXPECT_GT(atlas.side(), firstSide) << "a whole alphabet needs more room";
    }
    EXPECT_LE(atlas.side(), 4096);
    ASSERT_EQ(atlas.pixels().size(), static_cast<size_t>(atlas.side()) * atlas.side() * 4);

    const GlyphAtlas::Glyph* again = atlas.Find('S');
    EXPECT_EQ(again->x, early.x);
    EXPECT_EQ(again->y, early.y);
    EXPECT_EQ(Coverage(atlas, *again), earlyCoverage) << "its pixels came along";
    for (size_t i = 0; i < placed.size(); ++i)
      for (size_t j = i + 1; j < placed.size(); ++j)
        if (placed[i].x != placed[j].x || placed[i].y != placed[j].y) {
          EXPECT_FALSE(Overlap(placed[i], placed[j])) << i << " and " << j << " at " << pixels << " px";
        }
  }
}

}  // namespace
}  // namespace sl::test
