#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>

#include "archive/lzw.h"
#include "graphics/c_draw.h"
#include "graphics/update_rect_queue.h"
#include "kit/definition_records.h"
#include "kit/picture_writer.h"
#include "support/headless_game.h"
#include "support/kit_game.h"

namespace quill {
namespace {

using namespace platform;

kit::Bytes Picture(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return test::OpaquePicture(4, 4, r, g, b);
}

// Set 0 plays clip 0 (cover 1, frames 2 and 3 of 30 ms) at (10, 20) on layer 3; set 1 plays
// clip 1 (no cover, event-0 picture 4, frame 2 for 20 ms, then a hold of 5) at (40, 20) on
// layer 4; set 2 shows picture 6 (red) at (0, 0) on layer 2.
class SetPlayback : public ::testing::Test {
 protected:
  void SetUp() override {
    test::KitGame kit;
    for (std::uint32_t i = 0; i < 6; ++i)
      kit.archives.Add('b', i, Picture(0, static_cast<std::uint8_t>(40 * i), 0));
    kit.archives.Add('b', 6, Picture(255, 0, 0));
    kit.archives.Add(
        'p', 0,
        test::DefinitionRecord(kit::WriteClip,
                               "cover 1\nsequence\nframe 1 2 0 0 30\nframe 1 3 4 0 30\n"));
    kit.archives.Add(
        'p', 1,
        test::DefinitionRecord(kit::WriteClip,
                               "sequence\nframe 1 2 0 0 20\nframe 1 5 0 0 -9999\nevents 4 -1\n"));
    kit.archives.Add('f', 0,
                     test::DefinitionRecord(kit::WriteAnimationSet,
                                            "pictures 0\nclips 0\nplacement 10 20 3 0\n"));
    kit.archives.Add('f', 1,
                     test::DefinitionRecord(kit::WriteAnimationSet,
                                            "pictures 0\nclips 1\nplacement 40 20 4 0\n"));
    kit.archives.Add(
        'f', 2,
        test::DefinitionRecord(kit::WriteAnimationSet, "pictures 0 6\nplacement 0 0 2 0\n"));
    std::string sequence = "duration 1000\n";
    for (int step = 0; step < 100; ++step)
      sequence += "frame " + std::to_string(step) + "\nitem 2 1 300 " + std::to_string(step) +
                  " 8 0 0\nitem 1 1 255 100 100 0 1\n";
    sequence += "end 2 1 0 0 0\nend 0 1 0 0 1\nend 1 1 0 1 1\n";
    kit.archives.Add('m', 0, test::DefinitionRecord(kit::WriteActionSequence, sequence));
    kit.scripts[0] = script;
    kit.Write(folder.Str());
    game = std::make_unique<test::HeadlessGame>(folder.Str());
    ASSERT_TRUE(game->StartUp());
  }
  MainExecutive& Engine() { return game->Engine(); }
  CDraw& Draw() { return Engine().draw; }
  LZW& Lzw() { return Engine().lzw; }
  AnimationSet& Set(int n) { return *Draw().Animations().sets[static_cast<std::size_t>(n)]; }
  // Puts set n on screen in its clip state and starts its playback, as the set commands do.
  void Play(int n) {
    AnimationSet& s = Set(n);
    const int p = s.SelectState(1);
    const auto [x, y] = s.SetPlacement(0);
    s.shownFlag = 1;
    Draw().AddSprite(Lzw(), p, x, y, s.placementLayers[0], n, 1, kStageSettled, -1);
    int started = 0;
    Draw().StartSetPlayback(Lzw(), s, started);
    EXPECT_EQ(started, 1);
  }
  int Tick(int ms) {
    bool met = false;
    return Draw().TickAnimationSets(Lzw(), queue, ms, {}, met);
  }
  // (picture, owner, x) of the sprites on a layer, in display order.
  std::vector<std::tuple<int, int, int>> Layer(int layer) {
    std::vector<std::tuple<int, int, int>> out;
    for (auto [it, end] = Draw().Sprites().equal_range(layer); it != end; ++it)
      out.emplace_back(it->second.pictureNumber, it->second.owner, it->second.x);
    return out;
  }
  // Blue, green, red of back-buffer pixel (x, y).
  std::array<int, 3> Pixel(int x, int y) {
    const std::uint8_t* p = Draw().Bits() + Draw().View().Offset(x, y);
    return {p[0], p[1], p[2]};
  }
  // Passes until the engine leaves ModeSequence or the count runs out; the passes run.
  int RunSequence(int maxPasses) {
    int passes = 0;
    while (Engine().Mode() == ModeSequence && passes < maxPasses) {
      game->Step(10);
      ++passes;
    }
    return passes;
  }
  void EnterSequence() {
    for (int i = 0; i < 10 && Engine().Mode() != ModeSequence; ++i)
      game->Step(1);
    ASSERT_EQ(Engine().Mode(), ModeSequence);
  }

  std::string script = "@halt\nGotoLine @halt\n";
  test::TempDir folder;
  std::unique_ptr<test::HeadlessGame> game;
  UpdateRectQueue queue;
};

TEST_F(SetPlayback, TheTickReplacesFrameSpritesBesideTheCover) {
  Play(0);
  EXPECT_EQ(Tick(0), 1);
  // The cover stays the set's sprite; the frame is a sprite of no set.
  EXPECT_EQ(Layer(3),
            (std::vector<std::tuple<int, int, int>>{{1, 0, 10}, {2, kFrameSpriteOwner, 10}}));
  EXPECT_FALSE(queue.Empty());
  Tick(29);
  Tick(1);  // 30 ms: the second frame, moved by the placement
  EXPECT_EQ(Layer(3),
            (std::vector<std::tuple<int, int, int>>{{1, 0, 10}, {3, kFrameSpriteOwner, 14}}));

  // Stopping takes the frame off, leaves the cover and lets the frame pictures go; a sprite of
  // no set that shows a picture of the clip stays.
  Draw().AddSprite(Lzw(), 2, 500, 0, 1, kNoOwner, 1, kStageSettled, -1);
  Draw().StopSetAnimation(Lzw(), Set(0), &queue, 1);
  EXPECT_EQ(Layer(3), (std::vector<std::tuple<int, int, int>>{{1, 0, 10}}));
  EXPECT_EQ(Layer(1), (std::vector<std::tuple<int, int, int>>{{2, kNoOwner, 500}}));
  EXPECT_EQ(Lzw().CachedPicture(3), nullptr);
}

TEST_F(SetPlayback, ASetOnAHiddenLayerCountsAsPlayingButIsNotStepped) {
  Play(0);
  Draw().SetLayerFilter(1);
  Draw().SetHiddenLayers({3});
  EXPECT_EQ(Tick(100), 1);
  EXPECT_EQ(Layer(3), (std::vector<std::tuple<int, int, int>>{{1, 0, 10}}));
  EXPECT_EQ(Set(0).playback.rowElapsedTimes[0], 0);
}

TEST_F(SetPlayback, APendingChangePutsTheCoverAtTheNewPlacementBeforeTheFrame) {
  AnimationSet& s = Set(0);
  s.SelectState(1);
  s.SetPlacement(0);
  int started = 0;
  Draw().StartSetPlayback(Lzw(), s, started);
  // The set is on screen somewhere else until the change is shown.
  Draw().AddSprite(Lzw(), 1, 0, 0, 3, 0, 1, kStageSettled, -1);
  s.playback.pendingChangeFlag = 1;
  s.playback.pendingPlacement = 0;
  s.playback.pendingState = 0;
  s.placement = -1;
  bool met = false;
  Draw().TickAnimationSets(Lzw(), queue, 0, {{0, 0, 1280, 720}, 7}, met);
  EXPECT_TRUE(met);
  EXPECT_EQ(s.playback.pendingChangeFlag, 0);
  EXPECT_EQ(s.placement, 0);
  EXPECT_EQ(Layer(3),
            (std::vector<std::tuple<int, int, int>>{{1, 0, 10}, {2, kFrameSpriteOwner, 10}}));
  EXPECT_EQ(Lzw().GetCachedPicture(2)->alphaCut, 7);
}

TEST_F(SetPlayback, AClipWithoutCoverShowsItsFramesAsTheSetsSpriteAndHoldsTheLast) {
  Play(1);
  EXPECT_EQ(Layer(4), (std::vector<std::tuple<int, int, int>>{{4, 1, 40}}));  // event 0 first
  Tick(0);
  EXPECT_EQ(Layer(4), (std::vector<std::tuple<int, int, int>>{{2, 1, 40}}));
  Tick(20);
  EXPECT_EQ(Layer(4), (std::vector<std::tuple<int, int, int>>{{5, 1, 40}}));
  // A hold in place is left alone: nothing is redrawn or queued any more.
  Tick(10);
  queue.Clear();
  EXPECT_EQ(Tick(1000), 1);
  EXPECT_TRUE(queue.Empty());
  EXPECT_EQ(Layer(4), (std::vector<std::tuple<int, int, int>>{{5, 1, 40}}));
}

TEST_F(SetPlayback, TheEngineTicksPlayingSetsUnlessSomethingHoldsThem) {
  Play(1);
  Engine().setCommands.Playing().MarkPlaying();
  game->Step(5);
  EXPECT_EQ(Layer(4), (std::vector<std::tuple<int, int, int>>{{2, 1, 40}}));
  Draw().MarkDisplayChanged();  // a change waits for its transition
  game->Step(50);
  EXPECT_EQ(Layer(4), (std::vector<std::tuple<int, int, int>>{{2, 1, 40}}));
  Draw().CancelTransition();  // the change was shown
  game->Step(50);
  EXPECT_EQ(Layer(4), (std::vector<std::tuple<int, int, int>>{{5, 1, 40}}));
  // Nothing playing any more on screen: the flag drops.
  Draw().ClearDisplayList(Lzw());
  game->Step(1);
  EXPECT_EQ(Engine().setCommands.Playing().SetsPlaying(), 0);
}

TEST_F(SetPlayback, SequenceStepsAreDrawnOnlyWhenANewStepIsReached) {
  AnimationTimeline t;
  Lzw().LoadAnimationDefinition(0, t);
  ASSERT_EQ(t.stepCount, 100);
  ASSERT_EQ(t.frames.size(), 100u);
  EXPECT_EQ(t.frames[0]->blendLevels[0], 255);  // 300 in the entry
  struct Call {
    int ms;
    int frame;  // reserved value of the frame drawn, -1 for none
  };
  // Step 0 is never drawn; 35 ms from 20 ms skips steps 3 and 4; 1000 ms ends the sequence.
  const std::vector<Call> calls = {{5, -1}, {5, 1},  {3, -1},   {2, -1}, {5, 2},
                                   {35, 5}, {4, -1}, {940, 99}, {1, -1}};
  for (const Call& c : calls) {
    const TimelineFrame* f = t.Advance(c.ms);
    EXPECT_EQ(f == nullptr ? -1 : f->reservedValue, c.frame) << "after " << t.elapsed;
  }
  EXPECT_EQ(t.finishedFlag, 1);

  // An entry with fewer frames than steps draws nothing on the steps it lacks.
  t.Clear();
  t.duration = 1000;
  t.stepCount = 100;
  t.frames.push_back(std::make_unique<TimelineFrame>());
  EXPECT_EQ(t.Advance(500), nullptr);
  EXPECT_EQ(t.finishedFlag, 0);
}

TEST_F(SetPlayback, ASequenceStepPaintsTheWholeScreenFromItsItems) {
  Draw().LoadTimeline(Lzw(), 0);
  const std::size_t sprites = Draw().Sprites().size();
  Draw().DrawTimelineStep(5, Lzw());  // step 0: never drawn
  EXPECT_EQ(Set(2).pictureUseCounts[6], 0);
  Draw().DrawTimelineStep(5, Lzw());
  // Step 1: the red picture at (1, 8), fully opaque (its level of 300 drawn as 255).
  EXPECT_EQ(Pixel(1, 8), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(Pixel(0, 8), (std::array<int, 3>{255, 255, 255}));
  EXPECT_EQ(Set(2).pictureUseCounts[6], 1);
  Draw().DrawTimelineStep(3, Lzw());
  EXPECT_EQ(Set(2).pictureUseCounts[6], 1);  // no new step
  Draw().DrawTimelineStep(7, Lzw());
  EXPECT_EQ(Set(2).pictureUseCounts[6], 2);
  // The animated item plays clip 1 from its frame 2 at the item's position.
  EXPECT_EQ(Pixel(100, 100), (std::array<int, 3>{0, 80, 0}));
  EXPECT_EQ(Draw().Sprites().size(), sprites);
}

TEST_F(SetPlayback, EndActionsLeaveAndTakeOffSets) {
  script = "ActionSequence 0 0\n@halt\nGotoLine @halt\n";
  SetUp();
  EnterSequence();
  EXPECT_EQ(Engine().setCommands.Sequence().Running(), true);
  // Each pass presents the whole back buffer: the red item of the step drawn is on the window.
  game->Step(10);
  const int x = Draw().Animations().timeline.lastStep + 1;
  EXPECT_EQ(game->Platform().window.Surface().PixelAt(x, 9), 0xFF0000u);
  EXPECT_EQ(game->Platform().window.Surface().PixelAt(x, 700), 0xFFFFFFu);
  EXPECT_GT(RunSequence(200), 90);
  ASSERT_EQ(Engine().Mode(), ModeNormal);
  EXPECT_EQ(Engine().setCommands.Sequence().Running(), false);
  EXPECT_EQ(Draw().Animations().timeline.stepCount, 0);
  EXPECT_EQ(Draw().DisplayChanged(), 1);
  // Set 2 stays as its picture; set 0 plays from its cover; set 1, drawn by the sequence, is
  // taken off.
  EXPECT_EQ(Layer(2), (std::vector<std::tuple<int, int, int>>{{6, 2, 0}}));
  EXPECT_EQ(Layer(3), (std::vector<std::tuple<int, int, int>>{{1, 0, 10}}));
  EXPECT_EQ(Set(0).shownFlag, 1);
  EXPECT_EQ(Set(0).playback.rowCount, 1);
  EXPECT_EQ(Engine().setCommands.Playing().SetsPlaying(), 1);
  EXPECT_EQ(Set(1).state, -1);
  EXPECT_EQ(Set(1).previouslyAnimatedFlag, 0);
  EXPECT_TRUE(Set(1).playback.rows.empty());
}

TEST_F(SetPlayback, APressSkipsTheSequenceToItsEndActionsInOnePassOnlyOnce) {
  script = "ActionSequence 0 1\nActionSequence 0 1\n@halt\nGotoLine @halt\n";
  SetUp();
  EnterSequence();
  // The press is not the last message of the drain.
  game->Platform().window.PostMessage({WM_LBUTTONDOWN, 0, 0});
  game->Platform().window.PostMessage({WM_MOUSEMOVE, 0, 0});
  game->Step(1);  // the drain sees the press
  game->Step(1);  // the sequence runs to its end in this pass
  EXPECT_EQ(Engine().Mode(), ModeNormal);
  EXPECT_EQ(Layer(2), (std::vector<std::tuple<int, int, int>>{{6, 2, 0}}));
  // The second sequence is not skipped by the same press.
  EnterSequence();
  EXPECT_GT(RunSequence(200), 90);
}

TEST_F(SetPlayback, APressWithoutClickSkipDoesNotEndTheSequence) {
  script = "ActionSequence 0 0\n@halt\nGotoLine @halt\n";
  SetUp();
  EnterSequence();
  game->Platform().window.PostMessage({WM_LBUTTONDOWN, 0, 0});
  game->Step(1);
  game->Step(1);
  EXPECT_EQ(Engine().Mode(), ModeSequence);
}

}  // namespace
}  // namespace quill
