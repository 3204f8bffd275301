#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "graphics/c_draw.h"
#include "support/picture_fixtures.h"

namespace quill {
namespace {

constexpr int kW = 1280;
constexpr int kH = 720;

// Full-screen snapshots with a gradient each, the old one on the screen.
struct Screens {
  explicit Screens(int w = kW, int h = kH) : w(w), h(h) {
    d.CreateSurface(w, h, 0, 10);
    const test::Snapshots snap = test::GiveSnapshots(d, 0, 0, w, h);
    for (std::size_t i = 0; i < Bytes(); ++i) {
      snap.before->colourPlane.data()[i] = static_cast<std::uint8_t>(i / 3 % 251);
      snap.after->colourPlane.data()[i] = static_cast<std::uint8_t>(255 - i / 3 % 241);
    }
    d.PutPictureBack(*snap.before);
  }
  std::size_t Bytes() const { return static_cast<std::size_t>(w) * h * 3; }
  void Start(int code) {
    d.ClipToNewScreen();
    d.MarkScreenTransition(code);
    d.ArmTransition(code, *CDraw::TransitionSteps(code, 1, w, h), now);
  }
  // FNV-1a over the back buffer.
  std::uint64_t Hash() const {
    std::uint64_t v = 1469598103934665603ull;
    for (std::size_t i = 0; i < Bytes(); ++i)
      v = (v ^ d.Bits()[i]) * 1099511628211ull;
    return v;
  }
  void Step() {
    now += static_cast<std::uint32_t>(d.Transition().stepInterval);
    ASSERT_TRUE(d.StepTransition(now));
  }
  int RunToEnd() {
    int calls = 0;
    while (d.TransitionRunning() && calls < 2000) {
      Step();
      ++calls;
    }
    return calls;
  }
  bool ShowsNew() const {
    return std::memcmp(d.Bits(), d.Transition().newScreen->colourPlane.data(), Bytes()) == 0;
  }
  int w, h;
  CDraw d;
  std::uint32_t now = 1000;
};

TEST(DistortionTransition, EveryCodeTakesItsStepsAndEndsOnTheNewScreen) {
  struct Case {
    int code, calls;
  };
  // Codes 16 to 20 test for their end before drawing (one call more than they draw), 17, 22, 23
  // and 24 after counting the step; 21 draws 0° to 90° in steps of 5 and ends with the last.
  const Case cases[] = {{16, 481}, {17, 30}, {18, 361}, {19, 361}, {20, 361},
                        {21, 19},  {22, 30}, {23, 30},  {24, 30}};
  for (const Case& c : cases) {
    Screens s(320, 176);
    s.Start(c.code);
    EXPECT_EQ(s.RunToEnd(), c.calls) << c.code;
    EXPECT_TRUE(s.ShowsNew()) << c.code;
    EXPECT_FALSE(s.d.TransitionRunning()) << c.code;
  }
}

TEST(DistortionTransition, MiddleStepsMatchTheReferenceRun) {
  // Hashes of a 64 × 32 screen after the given calls, from this renderer's own run (x86-64,
  // SSE2 doubles, cos and tan rounded to float): a change of formula, order or source shows.
  struct Case {
    int code, calls;
    std::uint64_t hash;
  };
  const Case cases[] = {
      {16, 12, 15099864080576074102ull},  {16, 250, 12909953945969956440ull},
      {17, 7, 8191068848218975304ull},    {17, 20, 5960283373968443226ull},
      {18, 40, 1047294808700834472ull},   {19, 40, 3575295221123805285ull},
      {19, 250, 14730679575737420932ull}, {20, 100, 11197387504914960731ull},
      {21, 7, 2625140666254220500ull},    {22, 8, 5857095267021486224ull},
      {22, 20, 17429131615812183325ull},  {23, 8, 5265618070734193ull},
      {23, 20, 18022772313452906409ull},  {24, 8, 12084127128037065766ull},
      {24, 22, 5557547126538897678ull},
  };
  for (const Case& c : cases) {
    Screens s(64, 32);
    s.Start(c.code);
    for (int k = 0; k < c.calls; ++k)
      s.Step();
    EXPECT_EQ(s.Hash(), c.hash) << c.code << " after " << c.calls;
  }
}

TEST(DistortionTransition, ABackgroundColourFillsWhatNoSourcePixelCovers) {
  struct Case {
    int code, calls;
  };
  // The zoom through shrinks the old screen to 1/7 after 7 calls; the turns squeeze it.
  for (const Case& c : {Case{17, 7}, Case{22, 10}, Case{23, 10}}) {
    Screens s;
    s.d.SetBackgroundColour(0x000000FF);  // red
    s.Start(c.code);
    for (int k = 0; k < c.calls; ++k)
      s.Step();
    const std::uint8_t* corner = s.d.Bits() + (std::size_t{kH - 1} * kW + (kW - 1)) * 3;
    EXPECT_LT(corner[0], 80) << c.code;
    EXPECT_GT(corner[2], 200) << c.code;
  }
}

TEST(DistortionTransition, SnapshotsSmallerThanTheScreenCompleteAtOnce) {
  for (int code = 16; code <= 24; ++code) {
    Screens s(64, 32);
    test::GiveSnapshots(s.d, 8, 8, 16, 8);
    s.Start(code);
    s.Step();
    EXPECT_FALSE(s.d.TransitionRunning()) << code;
  }
}

}  // namespace
}  // namespace quill
