#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "graphics/c_draw.h"
#include "support/picture_fixtures.h"

namespace quill {
namespace {

constexpr int kW = 1280;
constexpr int kH = 720;

// A renderer whose screen shows the old snapshot, with both snapshots of one flat colour each
// unless a test paints them.
struct Screens {
  explicit Screens(int w = kW, int h = kH, std::uint8_t oldValue = 10,
                   std::uint8_t newValue = 200) {
    d.CreateSurface(w, h, 0, 10);
    snap = test::GiveSnapshots(d, 0, 0, w, h);
    std::memset(snap.before->colourPlane.data(), oldValue, Bytes());
    std::memset(snap.after->colourPlane.data(), newValue, Bytes());
    d.PutPictureBack(*snap.before);
  }
  std::size_t Bytes() const { return static_cast<std::size_t>(d.Width()) * d.Height() * 3; }
  void Start(int code, int divisor = 1) {
    d.ClipToNewScreen();
    d.MarkScreenTransition(code);
    d.ArmTransition(code, *CDraw::TransitionSteps(code, divisor, d.Width(), d.Height()), now);
  }
  // One due step.
  void Step() {
    now += static_cast<std::uint32_t>(d.Transition().stepInterval);
    ASSERT_TRUE(d.StepTransition(now));
  }
  // Steps until the transition ends; the number of steps drawn.
  int RunToEnd() {
    int steps = 0;
    while (d.TransitionRunning() && steps < 1000) {
      Step();
      ++steps;
    }
    return steps;
  }
  bool ShowsNew() const {
    return std::memcmp(d.Bits(), snap.after->colourPlane.data(), Bytes()) == 0;
  }
  // Pixels whose blue byte equals v.
  int Count(std::uint8_t v) const {
    int n = 0;
    for (std::size_t i = 0; i < Bytes(); i += 3)
      n += d.Bits()[i] == v ? 1 : 0;
    return n;
  }
  CDraw d;
  test::Snapshots snap;
  std::uint32_t now = 1000;
};

TEST(TransitionSteps, StepsAndIntervalPerCodeAndDivisor) {
  struct Case {
    int code, divisor, steps, interval;
  };
  const Case cases[] = {
      {1, 1, 8, 50},
      {1, 3, 8, 16},
      {2, 1, 25, 10},
      {2, 3, 25, 3},
      {3, 1, 8, 50},
      {4, 1, 8, 50},
      {8, 2, 8, 25},
      {9, 1, 128, 20},
      {10, 1, 128, 20},
      {11, 1, 72, 20},
      {12, 1, 72, 20},
      {13, 1, 19, 120},
      {14, 3, 19, 40},
      {15, 1, 19, 120},
      {1, 0, 8, 50},
      // The distortions and the timed zoom ignore the divisor.
      {16, 1, 480, 20},
      {17, 3, 30, 40},
      {18, 1, 360, 40},
      {19, 2, 360, 40},
      {20, 1, 360, 20},
      {21, 1, 95, 30},
      {22, 1, 30, 20},
      {23, 3, 30, 20},
      {24, 1, 30, 40},
      {2000, 3, 60, 30},
  };
  for (const Case& c : cases) {
    const auto t = CDraw::TransitionSteps(c.code, c.divisor, kW, kH);
    ASSERT_TRUE(t.has_value()) << c.code;
    EXPECT_EQ(t->steps, c.steps) << c.code << "/" << c.divisor;
    EXPECT_EQ(t->interval, c.interval) << c.code << "/" << c.divisor;
  }
  // Codes outside the table have none; the rule codes and the stamps take theirs at the start.
  for (const int code : {0, -1, 25, 999, 1000, 2001, 9999, 10000, 12000})
    EXPECT_FALSE(CDraw::TransitionSteps(code, 1, kW, kH).has_value()) << code;
}

TEST(TransitionSteps, EveryEffectEndsOnTheNewScreenAfterItsSteps) {
  struct Case {
    int code, steps;
  };
  // The wipe from the top draws the step at which it ends as well.
  const Case cases[] = {{1, 8},   {3, 8},    {4, 8},   {5, 8},   {6, 8},   {7, 8},   {8, 8},
                        {9, 128}, {10, 128}, {11, 73}, {12, 72}, {13, 19}, {14, 19}, {15, 19}};
  for (const Case& c : cases) {
    Screens s;
    s.Start(c.code);
    EXPECT_EQ(s.RunToEnd(), c.steps) << c.code;
    EXPECT_TRUE(s.ShowsNew()) << c.code;
  }
}

// Screens whose sides are not multiples of 8: the cells at the right and top edges are cut.
TEST(TransitionSteps, EveryEffectEndsOnTheNewScreenOfAnySize) {
  for (const auto& [w, h] : {std::pair{1600, 900}, {1684, 1050}, {1284, 723}}) {
    for (int code : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}) {
      Screens s(w, h);
      s.Start(code);
      s.RunToEnd();
      EXPECT_FALSE(s.d.TransitionRunning()) << w << "x" << h << " code " << code;
      EXPECT_TRUE(s.ShowsNew()) << w << "x" << h << " code " << code;
    }
  }
}

TEST(TransitionSteps, APatternRevealsAnEighthOfTheScreenPerStep) {
  // Each pixel is copied on exactly one of the eight steps.
  for (const int code : {1, 3, 4, 5}) {
    Screens s;
    s.Start(code);
    for (int k = 1; k <= 8; ++k) {
      s.Step();
      EXPECT_EQ(s.Count(200), kW * kH / 8 * k) << code << " step " << k;
    }
    EXPECT_FALSE(s.d.TransitionRunning());
  }
}

TEST(TransitionSteps, TheDissolveOrderDependsOnTheGeneratorButNotTheResult) {
  // The step at which each pixel of the first 8 × 8 cell appears, for a seed.
  const auto order = [](std::uint32_t seed) {
    Screens s;
    s.d.Random().Seed(seed);
    s.Start(1);
    std::vector<int> when(64, -1);
    for (int k = 0; k < 8; ++k) {
      s.Step();
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          const int i = y * 8 + x;
          if (when[i] == -1 && s.d.Bits()[((kH - 1 - y) * kW + x) * 3] == 200)
            when[i] = k;
        }
      }
    }
    EXPECT_TRUE(s.ShowsNew());
    EXPECT_EQ(s.d.DisplayChanged(), 0);
    return when;
  };
  const std::vector<int> a = order(1);
  EXPECT_EQ(std::count(a.begin(), a.end(), -1), 0);
  bool differs = false;
  for (std::uint32_t seed = 2; seed < 6 && !differs; ++seed)
    differs = order(seed) != a;
  EXPECT_TRUE(differs);
}

TEST(TransitionSteps, TheCrossFadeBlendsTowardsTheNewScreenByLevelsOfTen) {
  Screens s(kW, kH, 0, 255);
  s.Start(2);
  s.Step();
  EXPECT_EQ(s.d.Bits()[0], 9);  // 255 × 10 >> 8
  s.Step();
  EXPECT_EQ(s.d.Bits()[0], 28);  // 9 + (246 × 20 >> 8)
  for (int k = 2; k < 12; ++k)
    s.Step();
  EXPECT_EQ(s.d.Bits()[0], 248);  // after level 120
  EXPECT_EQ(s.RunToEnd(), 13);
  // The flooring blend never reaches the new value: the fade ends one short.
  EXPECT_EQ(s.d.Bits()[0], 254);
}

TEST(TransitionSteps, MosaicBlocksFollowTheTableOfTheScreenWidth) {
  // A horizontal gradient makes every block boundary visible.
  const auto blockWidth = [](Screens& s, int step) {
    for (int x = 0; x < s.d.Width(); ++x) {
      for (int y = 0; y < s.d.Height(); ++y)
        s.snap.before->colourPlane.data()[(y * s.d.Width() + x) * 3] = static_cast<std::uint8_t>(x);
    }
    s.Start(13);
    for (int k = 0; k <= step; ++k)
      s.Step();
    const std::uint8_t* row = s.d.Bits();
    int w = 1;
    while (w < s.d.Width() && row[w * 3] == row[0])
      ++w;
    return w;
  };
  struct Case {
    int width, height, step, block;
  };
  const Case cases[] = {
      {kW, kH, 0, 2}, {kW, kH, 3, 20}, {kW, kH, 6, 50}, {640, 480, 3, 16}, {640, 480, 5, 32}};
  for (const Case& c : cases) {
    Screens s(c.width, c.height);
    EXPECT_EQ(blockWidth(s, c.step), c.block) << c.width << " step " << c.step;
  }
}

TEST(TransitionSteps, MosaicBlocksCutByTheScreenEdgeKeepTheBrightnessOfTheirPixels) {
  // 1280 and 720 are no multiples of 25, 50, 100 or 200: the top band and the right column of
  // blocks are cut. A flat screen stays flat at every block size, the top band included.
  Screens s(kW, kH, 100, 100);
  s.Start(13);
  for (int k = 0; k < 10; ++k) {
    s.Step();
    ASSERT_EQ(s.Count(100), kW * kH) << "step " << k;
  }
}

TEST(TransitionSteps, MosaicRunsGoOnIntoTheNextRowAndStopAtTheEndOfTheScreen) {
  // A 12 × 9 screen whose old blue at (x, r), r from the bottom, is its place p = 12r + x in
  // buffer order. The third step has blocks of 8: per band of 8 rows, a whole block at x 0..7
  // and a last block of 4 columns whose runs of 8 pixels go on into x 0..3 of the next row.
  // Band 0, block 0: sum of 12r + x over r, x < 8 = 2688 + 224 = 2912; / 64 = 45.
  // Band 0, last block: run j reads p = 12j + 8 .. 12j + 15, sum 96j + 92; over j < 8: 3424;
  //   / 64 = 53, written over x 8..11 of rows 0..7 and x 0..3 of rows 1..7 (row 8 is band 1's).
  // Band 1 is row 8 alone: its other runs would start past the end of the screen.
  //   Block 0: p = 96..103, 796 / 8 = 99 (divided by 64 it would be a dark 12).
  //   Last block: p = 104..107, the end stops the run: 422 / 4 = 105.
  // Through white (level 8), v + ((255 − v) × 8 >> 8): 45 → 51, 53 → 59, 99 → 103, 105 → 109.
  // Through black, v + ((−v × 8) >> 8) floored: 45 → 43, 53 → 51, 99 → 95, 105 → 101.
  struct Case {
    int code, block, last, topBlock, topLast;
  };
  const Case cases[] = {{13, 45, 53, 99, 105}, {14, 51, 59, 103, 109}, {15, 43, 51, 95, 101}};
  for (const Case& c : cases) {
    Screens s(12, 9, 0, 0);
    for (int p = 0; p < 12 * 9; ++p)
      s.snap.before->colourPlane.data()[p * 3] = static_cast<std::uint8_t>(p);
    s.Start(c.code);
    for (int k = 0; k < 3; ++k)
      s.Step();
    for (int r = 0; r < 9; ++r) {
      for (int x = 0; x < 12; ++x) {
        int blue = x >= 8 || (r > 0 && x < 4) ? c.last : c.block;
        if (r == 8)
          blue = x < 8 ? c.topBlock : c.topLast;
        EXPECT_EQ(s.d.Bits()[(r * 12 + x) * 3], blue)
            << "code " << c.code << " at " << x << ", " << r;
      }
    }
  }
}

TEST(TransitionSteps, TheMosaicThroughWhiteFadesItsBlocksAndEndsUnfaded) {
  Screens s(kW, kH, 0, 0);
  s.Start(14);
  for (int k = 0; k < 9; ++k)
    s.Step();
  EXPECT_EQ(s.d.Bits()[0], 159);  // level 160 towards 255
  s.RunToEnd();
  EXPECT_TRUE(s.ShowsNew());
}

TEST(TransitionSteps, AStepIsDueOnceItsIntervalHasPassed) {
  Screens s;
  s.Start(1);
  EXPECT_FALSE(s.d.StepTransition(s.now + 49));
  EXPECT_EQ(s.d.Transition().stepIndex, 0);
  EXPECT_TRUE(s.d.StepTransition(s.now + 50));
  EXPECT_EQ(s.d.Transition().stepIndex, 1);
}

TEST(TransitionSteps, CompletionShowsTheNewScreenAndEndsTheTransition) {
  Screens s;
  s.Start(13);
  s.Step();
  s.d.CompleteTransition();
  EXPECT_TRUE(s.ShowsNew());
  EXPECT_FALSE(s.d.TransitionRunning());
}

}  // namespace
}  // namespace quill
