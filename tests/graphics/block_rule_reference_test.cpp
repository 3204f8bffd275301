// The mosaic and rule transitions against plain per-pixel versions of their formulas: the
// renderer's passes (rows of block colours, runs of the rule done whole) must give the same bytes
// at every step, on odd sizes, on a part of the screen and at the edges of the rule's values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/c_draw.h"
#include "support/picture_fixtures.h"

namespace quill {
namespace {

// A screen of w × h with varied snapshots of the area (x, y, aw, ah) in game coordinates, the
// old one on the screen.
struct Area {
  int w, h, x, y, aw, ah;
};

void Prepare(CDraw& d, const Area& a) {
  ASSERT_TRUE(d.CreateSurface(a.w, a.h, 0, 10));
  const test::Snapshots snap = test::GiveSnapshots(d, a.x, a.y, a.aw, a.ah);
  const std::size_t bytes = static_cast<std::size_t>(a.aw) * a.ah * 3;
  for (std::size_t i = 0; i < bytes; ++i) {
    snap.before->colourPlane.data()[i] = static_cast<std::uint8_t>(i * 7 + i / 5);
    snap.after->colourPlane.data()[i] = static_cast<std::uint8_t>(i * 13 + 5 + i / 11);
  }
  for (std::size_t i = 0; i < static_cast<std::size_t>(a.w) * a.h * 3; ++i)
    d.Bits()[i] = static_cast<std::uint8_t>(i * 5 + 1);
  d.PutPictureBack(*snap.before);
  d.ClipToNewScreen();
  d.MarkScreenTransition(0);
}

// The back-buffer pixel of area pixel (c, r), rows from the area's bottom.
std::uint8_t* At(CDraw& d, const Area& a, int c, int r) {
  const int row = a.h - (a.y + a.ah) + r;
  return d.Bits() + (static_cast<std::size_t>(row) * a.w + a.x + c) * 3;
}

const std::uint8_t* At(const CPicture& p, int c, int r) {
  return p.colourPlane.data() + (static_cast<std::size_t>(r) * p.width + c) * 3;
}

// One mosaic step: blocks of n from the area's bottom left, rows from the bottom. A block reads
// n runs of n pixels, one from its first column in each of its rows, along the area's rows: a
// run that passes the right edge goes on at the start of the next row, and the end of the area
// stops it. The channel sums over the pixels read, divided by their number and faded toward the
// target, are written back over the same runs, block after block.
void MosaicStep(CDraw& d, const Area& a, int fadeTarget) {
  static constexpr int kBlocks[19] = {2,   4,  8,  20, 25, 40, 50, 100, 200, 200,
                                      100, 50, 40, 25, 20, 8,  4,  2,   1};
  static constexpr int kBlocks640[19] = {2,  4,  8,  16, 20, 32, 40, 80, 160, 160,
                                         80, 40, 32, 20, 16, 8,  4,  2,  1};
  static constexpr int kLevels[19] = {2,   4,  8,  16, 30, 60, 80, 120, 160, 160,
                                      120, 80, 60, 30, 16, 8,  4,  2,   1};
  const int k = std::clamp(d.Transition().stepIndex, 0, 18);
  const int n = a.w == 640 ? kBlocks640[k] : kBlocks[k];
  const CPicture& source = k <= 8 ? *d.Transition().oldScreen : *d.Transition().newScreen;
  const int total = a.aw * a.ah;
  std::vector<int> read;
  for (int y0 = 0; y0 < a.ah; y0 += n) {
    for (int x0 = 0; x0 < a.aw; x0 += n) {
      read.clear();
      for (int j = 0; j < n; ++j) {
        const int start = (y0 + j) * a.aw + x0;
        for (int p = start; p < start + n && p < total; ++p)
          read.push_back(p);
      }
      for (int ch = 0; ch < 3; ++ch) {
        int sum = 0;
        for (const int p : read)
          sum += At(source, p % a.aw, p / a.aw)[ch];
        int v = sum / static_cast<int>(read.size());
        if (fadeTarget >= 0 && n != 1)
          v += ((fadeTarget - v) * kLevels[k]) >> 8;
        for (const int p : read)
          At(d, a, p % a.aw, p / a.aw)[ch] = static_cast<std::uint8_t>(v);
      }
    }
  }
  d.SeekTransitionStep(d.Transition().stepIndex + 1);
}

// One rule step: the blend factor of each pixel comes from its rule value m and the level.
void RuleStep(CDraw& d, const Area& a, bool soft) {
  const int level = std::min(d.Transition().stepIndex, 256);
  for (int r = 0; r < a.ah; ++r) {
    for (int c = 0; c < a.aw; ++c) {
      const int screenRow = a.h - (a.y + a.ah) + r;
      const int m = d.Transition().maskPicture->colourPlane.data()[screenRow * a.w + a.x + c];
      const int v = m + level;
      int f = 256;
      if (soft)
        f = v < 255 ? 256 : v > 330 ? 0 : 210;
      else
        f = v >= 255 ? 0 : 256;
      std::uint8_t* p = At(d, a, c, r);
      const std::uint8_t* fresh = At(*d.Transition().newScreen, c, r);
      for (int ch = 0; ch < 3; ++ch)
        p[ch] = static_cast<std::uint8_t>(fresh[ch] + (((p[ch] - fresh[ch]) * f) >> 8));
    }
  }
}

const Area kAreas[] = {
    {4, 1, 0, 0, 4, 1},     {4, 2, 0, 0, 4, 2},     {8, 3, 0, 0, 8, 3},
    {36, 22, 0, 0, 36, 22}, {36, 23, 0, 0, 36, 23}, {164, 90, 0, 0, 164, 90},
    {640, 6, 0, 0, 640, 6}, {64, 40, 6, 5, 30, 18}, {64, 40, 7, 4, 29, 17},
};

// The game's screen, whose edges cut the blocks of 25 to 200, whole and in a part of it.
const Area kScreenAreas[] = {{1280, 720, 0, 0, 1280, 720}, {1280, 720, 410, 35, 415, 604}};

TEST(BlockRuleReference, MosaicStepsMatchTheBlockAverages) {
  for (const int code : {13, 14, 15}) {
    std::vector<Area> areas(std::begin(kAreas), std::end(kAreas));
    // The screen-sized ones once, with a fade, to keep the test quick.
    if (code == 14)
      areas.insert(areas.end(), std::begin(kScreenAreas), std::end(kScreenAreas));
    for (const Area& area : areas) {
      SCOPED_TRACE(testing::Message() << "code " << code << ", " << area.aw << " × " << area.ah
                                      << " at " << area.x << ", " << area.y);
      CDraw fast, slow;
      Prepare(fast, area);
      Prepare(slow, area);
      const auto timing = *CDraw::TransitionSteps(code, 1, area.w, area.h);
      fast.ArmTransition(code, timing, 0);
      slow.ArmTransition(code, timing, 0);
      const int target = code == 13 ? -1 : code == 14 ? 255 : 0;
      const std::size_t bytes = static_cast<std::size_t>(area.w) * area.h * 3;
      std::uint32_t now = 0;
      for (int call = 0; fast.TransitionRunning() && call < 40; ++call) {
        now += static_cast<std::uint32_t>(fast.Transition().stepInterval);
        ASSERT_TRUE(fast.StepTransition(now));
        MosaicStep(slow, area, target);
        ASSERT_EQ(std::memcmp(fast.Bits(), slow.Bits(), bytes), 0) << "call " << call;
      }
      EXPECT_FALSE(fast.TransitionRunning());
    }
  }
}

TEST(BlockRuleReference, RuleStepsMatchThePerPixelFactors) {
  // Rules: a diagonal gradient with runs of one value, noise, and all 0 or all 255 (the ends of
  // the blend band).
  const auto gradient = [](int x, int r) { return (x + 3 * r) * 255 / 400; };
  const auto noise = [](int x, int r) { return (x * 73 + r * 151 + x * r * 7) & 255; };
  const auto dark = [](int, int) { return 0; };
  const auto bright = [](int, int) { return 255; };
  using Rule = int (*)(int, int);
  const Rule rules[] = {gradient, noise, dark, bright};
  for (const int code : {1001, 10001}) {
    for (const Area& area : kAreas) {
      for (std::size_t ruleIndex = 0; ruleIndex < std::size(rules); ++ruleIndex) {
        SCOPED_TRACE(testing::Message()
                     << "code " << code << ", " << area.aw << " × " << area.ah << " at " << area.x
                     << ", " << area.y << ", rule " << ruleIndex);
        CDraw fast, slow;
        Prepare(fast, area);
        Prepare(slow, area);
        for (CDraw* d : {&fast, &slow}) {
          PicturePtr rule = test::SnapshotPicture(0, 0, area.w, area.h);
          for (int r = 0; r < area.h; ++r)
            for (int x = 0; x < area.w; ++x)
              rule->colourPlane.data()[r * area.w + x] =
                  static_cast<std::uint8_t>(rules[ruleIndex](x, r));
          d->SetRulePicture(rule);
        }
        const bool soft = code < 10000;
        const TransitionTiming timing{soft ? 290 : 255, 10};
        fast.ArmTransition(code, timing, 0);
        slow.ArmTransition(code, timing, 0);
        const std::size_t bytes = static_cast<std::size_t>(area.w) * area.h * 3;
        std::uint32_t now = 0;
        for (int call = 0; fast.TransitionRunning() && call < 100; ++call) {
          now += static_cast<std::uint32_t>(fast.Transition().stepInterval);
          ASSERT_TRUE(fast.StepTransition(now));
          RuleStep(slow, area, soft);
          slow.SeekTransitionStep(slow.Transition().stepIndex + (soft ? 4 : 3));
          if (!fast.TransitionRunning())
            break;  // the last step shows the new screen
          ASSERT_EQ(std::memcmp(fast.Bits(), slow.Bits(), bytes), 0) << "call " << call;
        }
        EXPECT_FALSE(fast.TransitionRunning());
      }
    }
  }
}

}  // namespace
}  // namespace quill
