#include <gtest/gtest.h>

#include <vector>

#include "animation/animation_set.h"
#include "script/mt_random.h"

namespace quill {
namespace {

struct F {
  std::int32_t type, picture, x, y, duration, randomMinimum = -1, randomRange = -1;
};

AnimationDataFrame Frame(const F& f) {
  AnimationDataFrame d;
  d.type = f.type;
  d.picture = f.picture;
  d.x = f.x;
  d.y = f.y;
  d.duration = f.duration;
  d.randomMinimum = f.randomMinimum;
  d.randomRange = f.randomRange;
  return d;
}

// A set whose only state (1) is a clip of the given sequences, at placement 0 = (100, 200).
class Playing {
 public:
  explicit Playing(const std::vector<std::vector<F>>& sequences, bool forTimeline = false) {
    for (const auto& s : sequences) {
      auto& out = clip.sequences.emplace_back();
      for (const F& f : s)
        out.push_back(Frame(f));
    }
    clip.sequenceCount = static_cast<std::int32_t>(sequences.size());
    clip.coverPicture = 50;
    set.pictures = {0};
    set.clipNumbers = {0};
    set.clips = {&clip};
    set.placementPositions[0] = {100, 200};
    set.SelectState(1);
    set.SetPlacement(0);
    if (forTimeline)
      set.StartTimelinePlayback(random);
    else
      set.StartPlayback(random);
  }
  AnimationDataFrame Step(int ms, std::size_t row = 0) {
    return set.playback.StepFrameProgram(ms, random, row);
  }
  // The picture shown after each step (-1 for none).
  std::vector<int> Pictures(const std::vector<int>& steps) {
    std::vector<int> out;
    for (const int ms : steps) {
      const AnimationDataFrame f = Step(ms);
      out.push_back(FrameShowsPicture(f) ? f.picture : -1);
    }
    return out;
  }
  const std::vector<AnimationDataFrame>& Row(std::size_t r = 0) { return set.playback.rows[r]; }
  int Index() const { return set.playback.rowFrameIndexes[0]; }
  int Elapsed() const { return set.playback.rowElapsedTimes[0]; }

  MTRandom random{4357};
  AnimationData clip;
  AnimationSet set;
};

TEST(FramePrograms, RowsArePreparedWithRepeatsUnrolledAndFramesPlaced) {
  Playing p({{{1, 1, 5, 6, 50}, {1, 2, 0, 0, 50}, {2, -2, 0, 0, 2}},
             {{1, 3, 1, 1, -9999}, {4, 7, 0, 0, 0}, {2, 8, 0, 0, 0}}});
  std::vector<int> types, pictures;
  for (const auto& f : p.Row()) {
    types.push_back(f.type);
    pictures.push_back(f.picture);
  }
  // B is shown three times; the repeat frames stay in place.
  EXPECT_EQ(types, (std::vector<int>{1, 1, 2, 1, 2, 1, 2}));
  EXPECT_EQ(pictures, (std::vector<int>{1, 2, -2, 2, -2, 2, -2}));
  EXPECT_EQ(p.Row()[0].x, 105);
  EXPECT_EQ(p.Row()[0].y, 206);
  EXPECT_EQ(p.Row(1)[0].type, kFrameHold);  // duration -9999
  // Offsets and counts of jumps and repeats are no pictures.
  EXPECT_EQ(p.set.playback.pictures, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p.set.playback.rowCount, 2);
  EXPECT_EQ(p.set.playback.coverPicture, 50);

  // For an action sequence the shown frames stand at the placement itself.
  Playing t({{{1, 1, 5, 6, 50}}}, true);
  EXPECT_EQ(t.Row()[0].x, 100);
  EXPECT_EQ(t.Row()[0].y, 200);
  EXPECT_EQ(t.set.playback.StepFrameProgramRow(0, t.random, 0, t.set).x, 5);
}

TEST(FramePrograms, TimingsOfTheFrameCommands) {
  struct Case {
    const char* name;
    std::vector<F> row;
    std::vector<int> steps;
    std::vector<int> pictures;
  };
  const std::vector<Case> cases = {
      // A frame of duration d shows from elapsed -1 to d - 1 after the step that started it;
      // the first frame starts at 0.
      {"show then blank then hold",
       {{1, 1, 0, 0, 30}, {6, 0, 0, 0, 20}, {1, 2, 0, 0, -9999}},
       {10, 10, 10, 10, 10, 10, 10, 1000},
       {1, 1, -1, -1, -1, 2, 2, 2}},
      {"one frame wraps to itself", {{1, 7, 0, 0, 100}}, {99, 1, 100, 1}, {7, 7, 7, 7}},
      {"no picture still takes its time",
       {{1, -9999, 0, 0, 30}, {1, 4, 0, 0, 30}},
       {29, 1, 30},
       {-1, 4, 4}},
      {"left-over time is dropped",
       {{1, 1, 0, 0, 10}, {1, 2, 0, 0, 10}, {1, 3, 0, 0, 10}},
       {500, 11, 1},
       {2, 3, 3}},
      {"a step passes control frames",
       {{1, 1, 0, 0, 10}, {5, 0, 0, 0, 0}, {4, 2, 0, 0, 0}, {1, 9, 0, 0, 10}, {1, 2, 0, 0, 10}},
       {15},
       {2}},
      {"a jump of 0 moves on", {{4, 0, 0, 0, 0}, {1, 3, 0, 0, 10}}, {5}, {3}},
      {"undefined types move on", {{7, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {1, 3, 0, 0, 10}}, {5}, {3}},
  };
  for (const Case& c : cases) {
    Playing p({c.row});
    EXPECT_EQ(p.Pictures(c.steps), c.pictures) << c.name;
  }
}

TEST(FramePrograms, WrapsAndEndsOfRowsThatShowNothing) {
  Playing one({{{1, 7, 0, 0, 100}}});
  one.Step(100);
  EXPECT_EQ(one.Index(), 0);
  EXPECT_EQ(one.Elapsed(), -1);

  // A row of control frames reaches its end twice: the last frame processed, index 0.
  Playing control({{{5, 0, 0, 0, 0}, {2, 3, 0, 0, 0}}});
  const AnimationDataFrame f = control.Step(10);
  EXPECT_EQ(f.type, 2);
  EXPECT_FALSE(FrameShowsPicture(f));  // its picture field is a count
  EXPECT_EQ(control.Index(), 0);

  // Jumps in a cycle and jumps out of the row end the step in an orderly way.
  Playing cycle({{{5, 0, 0, 0, 0}, {4, -1, 0, 0, 0}}});
  EXPECT_FALSE(FrameShowsPicture(cycle.Step(10)));
  Playing outside({{{4, -5, 0, 0, 0}, {1, 3, 0, 0, 10}}});
  EXPECT_FALSE(FrameShowsPicture(outside.Step(10)));
  EXPECT_EQ(outside.Index(), 0);
}

TEST(FramePrograms, RandomTimesStayInTheirRangeAndLastAcrossSteps) {
  MTRandom random(1);
  for (int i = 0; i < 500; ++i) {
    const int d = DrawRandomDuration(random, 100, 50);
    ASSERT_GE(d, 100);
    ASSERT_LE(d, 149);
  }
  EXPECT_EQ(DrawRandomDuration(random, 30, 0), 30);  // no range: the minimum
  EXPECT_EQ(DrawRandomDuration(random, 30, -4), 30);

  // A random frame draws its time once and keeps it until it ends.
  Playing p({{{9, 4, 0, 0, 0, 100, 50}, {3, 0, 20, 10, 0}}});
  p.Step(0);
  const int drawn = p.Row()[0].duration;
  EXPECT_EQ(p.Row()[0].drawnFlag, 1);
  for (int t = 10; t < drawn; t += 10) {
    EXPECT_EQ(p.Step(10).picture, 4);
    EXPECT_EQ(p.Row()[0].duration, drawn);
  }
  // Ended: the random blank follows, with a time between 20 and 29.
  p.Step(drawn);
  EXPECT_EQ(p.Row()[0].drawnFlag, 0);
  EXPECT_EQ(p.Index(), 1);
  EXPECT_GE(p.Row()[1].duration, 20);
  EXPECT_LE(p.Row()[1].duration, 29);
}

TEST(FramePrograms, ResetKeepsTheRowsAsPreviousRows) {
  Playing p({{{1, 1, 0, 0, 30}, {1, 2, 0, 0, 30}}});
  p.Step(30);
  p.set.playback.Reset();
  EXPECT_TRUE(p.set.playback.rows.empty());
  EXPECT_EQ(p.set.playback.previousRows.size(), 1u);
  EXPECT_EQ(p.set.playback.savedRowFrameIndexes, (std::vector<int>{1}));
  EXPECT_EQ(p.set.playback.rowCount, 1);
  // A step on rows that are gone shows nothing.
  EXPECT_FALSE(FrameShowsPicture(p.Step(10)));
}

}  // namespace
}  // namespace quill
