#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "graphics/c_draw.h"
#include "support/picture_fixtures.h"

namespace quill {
namespace {

// Old snapshot 0 everywhere; new pixel (x, r) (r from the bottom) is blue 1 + (x + w·r) mod 250,
// green r, red x: a pixel shows the new screen exactly when its bytes are the new ones.
struct Screens {
  Screens(int w, int h) : w(w), h(h) {
    d.CreateSurface(w, h, 0, 10);
    snap = test::GiveSnapshots(d, 0, 0, w, h);
    std::memset(snap.before->colourPlane.data(), 0, Bytes());
    for (int r = 0; r < h; ++r) {
      for (int x = 0; x < w; ++x) {
        std::uint8_t* p = snap.after->colourPlane.data() + (r * w + x) * 3;
        p[0] = static_cast<std::uint8_t>(1 + (x + w * r) % 250);
        p[1] = static_cast<std::uint8_t>(r);
        p[2] = static_cast<std::uint8_t>(x);
      }
    }
    d.PutPictureBack(*snap.before);
  }
  std::size_t Bytes() const { return static_cast<std::size_t>(w) * h * 3; }
  void Start(int code) {
    d.ClipToNewScreen();
    d.MarkScreenTransition(code);
    d.ArmTransition(code, *CDraw::TransitionSteps(code, 1, w, h), now);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) {
      now += static_cast<std::uint32_t>(d.Transition().stepInterval);
      ASSERT_TRUE(d.StepTransition(now));
    }
  }
  // '#' where the screen shows the new pixel, '.' where it shows the old one, '?' for other
  // bytes; rows top first.
  std::vector<std::string> Shape() const {
    std::vector<std::string> rows;
    for (int y = 0; y < h; ++y) {
      std::string row;
      const int r = h - 1 - y;
      for (int x = 0; x < w; ++x) {
        const std::size_t o = (static_cast<std::size_t>(r) * w + x) * 3;
        const std::uint8_t* p = d.Bits() + o;
        const std::uint8_t* n = snap.after->colourPlane.data() + o;
        row += std::memcmp(p, n, 3) == 0 ? '#' : (p[0] | p[1] | p[2]) == 0 ? '.' : '?';
      }
      rows.push_back(row);
    }
    return rows;
  }
  int w, h;
  CDraw d;
  test::Snapshots snap;
  std::uint32_t now = 1000;
};

// Eight-column rows repeated across a 16-pixel screen.
std::vector<std::string> Twice(const std::vector<std::string>& rows) {
  std::vector<std::string> out;
  for (const std::string& r : rows)
    out.push_back(r + r);
  return out;
}

const std::vector<std::string> kAll = Twice(std::vector<std::string>(8, "########"));

TEST(TransitionShapes, PatternsAndBlindsRevealTheirCellsInTheirOrder) {
  struct Case {
    int code;
    int steps;
    std::vector<std::string> shape;  // after that many steps, top row first
  };
  const Case cases[] = {
      {3, 1, Twice(std::vector<std::string>(8, "#......."))},
      {3, 4, Twice(std::vector<std::string>(8, "####...."))},
      {4, 1,
       Twice({"#.......", "....#...", "...#....", ".....#..", "..#.....", "......#.", ".#......",
              ".......#"})},
      {4, 4,
       Twice({"##....##", "##..#..#", "#..##..#", "#..###..", "..####..", "..##.##.", ".##..##.",
              ".##...##"})},
      {5, 1,
       Twice({"#.......", ".......#", "......#.", ".....#..", "....#...", "...#....", "..#.....",
              ".#......"})},
      {6, 1,
       Twice({"########", "#.......", ".#......", "..#.....", "...#....", "....#...", ".....#..",
              "......#."})},
      {7, 1,
       Twice({"#......#", "#......#", ".#....#.", "..#..#..", "...##...", "...##...", "..#..#..",
              ".#....#."})},
      {8, 1,
       Twice({"########", "........", "........", "........", "........", "........", "........",
              "........"})},
      {8, 4,
       Twice({"########", "########", "########", "########", "........", "........", "........",
              "........"})},
  };
  for (const Case& c : cases) {
    Screens s(16, 8);
    s.Start(c.code);
    s.Steps(c.steps);
    EXPECT_EQ(s.Shape(), c.shape) << c.code << " after " << c.steps;
    s.Steps(8 - c.steps);
    EXPECT_EQ(s.Shape(), kAll) << c.code;
    EXPECT_FALSE(s.d.TransitionRunning()) << c.code;
  }
}

TEST(TransitionShapes, ADissolveStepRevealsOneRotationOfItsPattern) {
  const int columns[8] = {0, 5, 3, 6, 2, 4, 1, 7};
  Screens s(16, 8);
  s.Start(1);
  s.Steps(1);
  const std::vector<std::string> shape = s.Shape();
  // The bottom row names the rotation; every row r then shows column columns[(i + r) mod 8].
  const int bottom = static_cast<int>(shape[7].find('#'));
  int i = 0;
  while (columns[i] != bottom)
    ++i;
  for (int r = 0; r < 8; ++r) {
    std::string row(8, '.');
    row[static_cast<std::size_t>(columns[(i + r) % 8])] = '#';
    EXPECT_EQ(shape[static_cast<std::size_t>(7 - r)], row + row) << "row " << r;
  }
}

TEST(TransitionShapes, CombWipesFillTheirBandsFromTheirSideAndEndOnTheNewScreen) {
  struct Case {
    int code;
    int calls;
    bool columns;
    std::set<int> lines;  // columns from the left or rows from the top shown after the calls
  };
  // 40 × 40: four steps; step s copies lines s + 20m for m up to s − 1.
  const Case cases[] = {
      {9, 1, true, {0}},    {9, 3, true, {0, 1, 2, 22}},
      {10, 1, true, {39}},  {10, 3, true, {39, 38, 37, 17}},
      {11, 1, false, {0}},  {11, 3, false, {0, 1, 2, 22}},
      {12, 1, false, {39}}, {12, 3, false, {39, 38, 37, 17}},
  };
  for (const Case& c : cases) {
    Screens s(40, 40);
    s.Start(c.code);
    s.Steps(c.calls);
    std::vector<std::string> expected(40, std::string(40, '.'));
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        if (c.lines.count(c.columns ? x : y) != 0)
          expected[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '#';
      }
    }
    EXPECT_EQ(s.Shape(), expected) << c.code << " after " << c.calls;
    // The wipe from the top draws one step more.
    s.Steps((c.code == 11 ? 5 : 4) - c.calls);
    EXPECT_FALSE(s.d.TransitionRunning()) << c.code;
    EXPECT_EQ(s.Shape(), std::vector<std::string>(40, std::string(40, '#'))) << c.code;
  }
}

TEST(TransitionShapes, MosaicBlocksAverageTheirSourceAndFadeThroughTheirColour) {
  struct Case {
    int code;
    int calls;
    int x, r;  // a pixel (r from the bottom)
    int blue;  // its blue after the calls
  };
  // Old blue 10x + r, new blue 250 − 10x − r. The first step averages 2 × 2 blocks of the old
  // screen: (40x0 + 4r0 + 22) / 4 = 10x0 + r0 + 5. The tenth has one block of 200, wider than
  // the screen, over the new one: its runs from the starts of rows 0..7 each go on to the end of
  // the screen, so row r is read r + 1 times. Row r sums to 2800 − 16r, the runs read 576
  // pixels: (1 × 2800 + 2 × 2784 + … + 8 × 2688) / 576 = 98112 / 576 = 170.
  const Case cases[] = {
      {13, 1, 0, 0, 5},    {13, 1, 3, 1, 25}, {13, 1, 14, 7, 151},
      {13, 10, 9, 4, 170}, {14, 1, 0, 0, 6},  // 5 + ((250 × 2) >> 8)
      {14, 10, 9, 4, 223},                    // 170 + ((85 × 160) >> 8)
      {15, 10, 9, 4, 63},                     // 170 + ((−170 × 160) >> 8), floored
      {13, 19, 9, 4, 156},  // the last step copies the new screen: 250 − 90 − 4
  };
  for (const Case& c : cases) {
    Screens s(16, 8);
    for (int r = 0; r < 8; ++r) {
      for (int x = 0; x < 16; ++x) {
        s.snap.before->colourPlane.data()[(r * 16 + x) * 3] = static_cast<std::uint8_t>(10 * x + r);
        s.snap.after->colourPlane.data()[(r * 16 + x) * 3] =
            static_cast<std::uint8_t>(250 - 10 * x - r);
      }
    }
    s.Start(c.code);
    s.Steps(c.calls);
    EXPECT_EQ(s.d.Bits()[(c.r * 16 + c.x) * 3], c.blue) << c.code << " after " << c.calls;
  }
}

}  // namespace
}  // namespace quill
