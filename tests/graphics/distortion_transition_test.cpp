#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "graphics/c_draw.h"

namespace quill {
namespace {

constexpr int kW = 1280;
constexpr int kH = 720;

// Full-screen snapshots with a gradient each, the old one on the screen.
struct Screens {
  Screens() {
    d.CreateSurface(kW, kH, 0, 10);
    d.oldScreen->Allocate(0, 0, kW, kH);
    d.newScreen->Allocate(0, 0, kW, kH);
    for (std::size_t i = 0; i < Bytes(); ++i) {
      d.oldScreen->colourPlane.data()[i] = static_cast<std::uint8_t>(i / 3 % 251);
      d.newScreen->colourPlane.data()[i] = static_cast<std::uint8_t>(255 - i / 3 % 241);
    }
    d.PutPictureBack(*d.oldScreen);
  }
  static std::size_t Bytes() { return std::size_t{kW} * kH * 3; }
  void Start(int code) {
    d.ClipToNewScreen();
    d.transitionRunning = 1;
    d.ArmTransition(code, *CDraw::TransitionSteps(code, 1, kW, kH), now);
  }
  void Step() {
    now += static_cast<std::uint32_t>(d.stepInterval);
    ASSERT_TRUE(d.StepTransition(now));
  }
  int RunToEnd() {
    int calls = 0;
    while (d.transitionRunning != 0 && calls < 2000) {
      Step();
      ++calls;
    }
    return calls;
  }
  bool ShowsNew() const {
    return std::memcmp(d.pixels, d.newScreen->colourPlane.data(), Bytes()) == 0;
  }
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
    Screens s;
    s.Start(c.code);
    EXPECT_EQ(s.RunToEnd(), c.calls) << c.code;
    EXPECT_TRUE(s.ShowsNew()) << c.code;
    EXPECT_EQ(s.d.transitionRunning, 0) << c.code;
  }
}

}  // namespace
}  // namespace quill
