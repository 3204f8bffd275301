#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "graphics/c_draw.h"
#include "support/golden.h"

namespace quill {
namespace {

// A renderer whose back buffer is w × h, of any size (also sides that are not multiples of 8).
struct Screen {
  Screen(int w, int h) { EXPECT_TRUE(draw.CreateDibSurface(w, h, 24)); }
  // Row y counted from the bottom, as stored.
  void FillRow(int y, std::uint8_t v) {
    std::memset(draw.Bits() + static_cast<std::size_t>(y) * draw.SurfaceWidth() * 3, v,
                static_cast<std::size_t>(draw.SurfaceWidth()) * 3);
  }
  std::vector<std::uint8_t> Thumbnail() {
    draw.MakeThumbnail();
    const ByteBuffer& t = draw.Thumbnail();
    return {t.data(), t.data() + t.capacity()};
  }
  // The thumbnail as a picture, for a golden.
  DCDC AsSurface(int w, int h) {
    DCDC s;
    EXPECT_TRUE(s.CreateDibSurface(w, h, 24));
    const std::vector<std::uint8_t> t = Thumbnail();
    EXPECT_EQ(t.size(), static_cast<std::size_t>(w) * h * 3);
    std::memcpy(s.Bits(), t.data(), std::min(t.size(), static_cast<std::size_t>(w) * h * 3));
    return s;
  }
  CDraw draw;
};

TEST(Thumbnail, EachBlockWeighsItsRowsByHalvesAndSamplesItsLeftColumnAboveAndBelow) {
  // 8 × 16: the bottom block's rows are 0, the top block's 160. Worked by hand: the bottom block
  // samples the column above on both sides (it is the bottom block row and not the top one):
  // A-sum = 160 × (y + 1), halvings from 0 give 5, 12, 21, 30, 40, 50, 60, 70. The top block
  // samples below on both sides: A-sum = 1280 + 160 × (y − 8), giving 40, 65, 82, 96, 108, 119,
  // 129, 139.
  Screen s(8, 16);
  for (int y = 8; y < 16; ++y)
    s.FillRow(y, 160);
  EXPECT_EQ(s.Thumbnail(), (std::vector<std::uint8_t>{70, 70, 70, 139, 139, 139}));
}

TEST(Thumbnail, SidesThatAreNotMultiplesOfEightEndInAClippedBlock) {
  Screen s(12, 10);
  for (int y = 0; y < 10; ++y)
    s.FillRow(y, 77);
  // One pixel per block, the clipped ones included; a uniform screen keeps its colour.
  EXPECT_EQ(s.Thumbnail(), std::vector<std::uint8_t>(2 * 2 * 3, 77));
}

TEST(Thumbnail, AScreenOfOddSizeMatchesItsGolden) {
  Screen s(100, 52);
  for (int y = 0; y < 52; ++y) {
    for (int x = 0; x < 100; ++x) {
      std::uint8_t* p = s.draw.Bits() + (static_cast<std::size_t>(y) * 100 + x) * 3;
      p[0] = static_cast<std::uint8_t>(x * 255 / 99);
      p[1] = static_cast<std::uint8_t>(y * 255 / 51);
      p[2] = static_cast<std::uint8_t>((x / 10 + y / 10) % 2 == 0 ? 230 : 30);
    }
  }
  const DCDC t = s.AsSurface(13, 7);
  EXPECT_TRUE(test::MatchesGolden("thumbnail_100x52", t, {0, 0, 13, 7}));
}

}  // namespace
}  // namespace quill
