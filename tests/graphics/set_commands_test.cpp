#include "graphics/set_commands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "archive/lzw.h"
#include "kit/definition_records.h"
#include "script/fast_forward.h"
#include "support/headless_game.h"
#include "support/kit_game.h"
#include "support/set_fixtures.h"

namespace quill {
namespace {

using platform::Rect;

// The set steps on parts of their own, over the renderer and the pictures of a halted game with
// the sets of AddShowAndClipSets; sequence 0 runs ten steps over 100 ms and leaves set 0 in state 1
// at placement 1. The message window is a 1280 x 100 strip at the bottom of the screen, of
// transparency 77.
class SetSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    test::KitGame kit;
    test::AddShowAndClipSets(kit);
    std::string sequence = "duration 100\n";
    for (int step = 0; step < 10; ++step)
      sequence += "frame " + std::to_string(step) + "\n";
    sequence += "end 0 1 1 0 0\n";
    kit.archives.Add('m', 0, test::DefinitionRecord(kit::WriteActionSequence, sequence));
    kit.scripts[0] = "@halt\nGotoLine @halt\n";
    kit.Write(folder.Str());
    game = std::make_unique<test::HeadlessGame>(folder.Str());
    ASSERT_TRUE(game->StartUp());
    // A case of a table starts again from rest.
    queue.Clear();
    fastForward = {};
    windowRedraws = waitIconStops = 0;
    transitions = std::make_unique<ScreenTransitions>(
        Draw(), Lzw(), game->Platform().clock, queue, fastForward,
        ScreenTransitions::Window{[] {}, [] {}, [] { return false; },
                                  [] { return std::uint8_t{0}; }});
    steps = std::make_unique<SetCommands>(
        SetCommands::Parts{Draw(), Lzw(), queue, *transitions, fastForward},
        SetCommands::Window{[this] { return window; }, [this] { ++windowRedraws; },
                            [this] { ++waitIconStops; }});
  }
  CDraw& Draw() { return game->Engine().draw; }
  LZW& Lzw() { return game->Engine().lzw; }
  AnimationSet& Set(int n) { return *steps->ScriptSet(n); }
  // The sprite of an owner, or null.
  const SpriteRecord* SpriteOf(int owner) {
    for (const auto& [layer, r] : Draw().Sprites()) {
      if (r.owner == owner)
        return &r;
    }
    return nullptr;
  }

  test::TempDir folder;
  std::unique_ptr<test::HeadlessGame> game;
  UpdateRectQueue queue;
  FastForward fastForward;
  std::unique_ptr<ScreenTransitions> transitions;
  std::unique_ptr<SetCommands> steps;
  CDraw::WindowView window{{0, 620, 1280, 720}, 77};
  int windowRedraws = 0;
  int waitIconStops = 0;
};

constexpr int kNoSprite = -1;

TEST_F(SetSteps, TheScriptNamesOnlyTheSetsBeforeTheSentinel) {
  EXPECT_EQ(steps->ScriptSet(-1), nullptr);
  ASSERT_NE(steps->ScriptSet(0), nullptr);
  EXPECT_EQ(steps->ScriptSet(0)->number, 0);
  EXPECT_EQ(steps->ScriptSet(1)->number, 1);
  EXPECT_EQ(steps->ScriptSet(2)->number, 2);
  EXPECT_EQ(Draw().ScreenSetIndex(), 3);
  EXPECT_EQ(steps->ScriptSet(3), nullptr);  // the sentinel
  EXPECT_EQ(steps->ScriptSet(4), nullptr);
  // The state read of a set off screen is 9999, of a shown one its state.
  EXPECT_EQ(SetCommands::ScriptState(Set(0)), 9999);
  steps->ShowSet(Set(0), 2, 0, 9999, 1);
  EXPECT_EQ(SetCommands::ScriptState(Set(0)), 9999);  // staged, not shown yet
  Set(0).shownFlag = 1;
  EXPECT_EQ(SetCommands::ScriptState(Set(0)), 2);
}

TEST_F(SetSteps, AShownSetsChangeIsRevealedOverItsAreaTheScreenOrStaged) {
  struct Case {
    const char* what;
    int code;
    bool fastForward;
    bool running;        // a transition runs
    Rect area;           // of its snapshots
    int shown;           // set 0's shown flag
    int stage;           // of set 0's sprite
    bool pictureLoaded;  // the sprite's picture is listed now, not at the fast-forward's end
    int waitIconStops;
  };
  const Rect set0{0, 0, 20, 20};
  const Rect screen{0, 0, 1280, 720};
  // A transition that starts has put the change on the list, its steps still to show it.
  const Case cases[] = {
      {"a short code: the set's area alone", 5, false, true, set0, 1, kStageSettled, true, 1},
      {"the last short code", 8, false, true, set0, 1, kStageSettled, true, 1},
      {"a longer code: the whole screen", 9, false, true, screen, 1, kStageSettled, true, 0},
      {"staged", 9999, false, false, {}, 0, kStageAppear, true, 0},
      // A fast-forward counts the set as shown at once, drawn at its end.
      {"a short code while fast-forwarding", 5, true, false, {}, 1, kStageAppear, false, 1},
      {"a longer code while fast-forwarding", 13, true, false, {}, 1, kStageAppear, false, 0},
      {"staged while fast-forwarding", 9999, true, false, {}, 1, kStageAppear, false, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.what);
    if (c.fastForward)
      fastForward.StartToChoice();
    steps->ShowSet(Set(0), 1, 0, c.code, 1);
    EXPECT_EQ(Draw().TransitionRunning(), c.running);
    if (c.running) {
      EXPECT_EQ(Draw().NewScreenRect(), c.area);
    }
    EXPECT_EQ(Set(0).shownFlag, c.shown);
    const SpriteRecord* r = SpriteOf(0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->stage, c.stage);
    EXPECT_EQ(r->pictureNumber, 1);
    EXPECT_EQ(r->x, 0);
    EXPECT_EQ(r->picture != nullptr, c.pictureLoaded);
    EXPECT_EQ(waitIconStops, c.waitIconStops);
    // The window's transparency goes with the set, and on a staged picture.
    EXPECT_EQ(Set(0).transparencyCopy, 77);
    if (c.code == 9999 && !c.fastForward) {
      EXPECT_EQ(r->picture->alphaCut, 77);
    }
  }
}

TEST_F(SetSteps, HidingASetOffScreenRevealsOnlyAChangeAlreadyStaged) {
  struct Case {
    const char* what;
    bool stageSet1;  // set 1 waits to appear
    int code;
    bool running;
    int set0Stage;  // kNoSprite: none
  };
  const Case cases[] = {
      {"nothing staged", false, 5, false, kNoSprite},
      {"set 1 staged: the whole screen, even for a short code", true, 5, true, kNoSprite},
      {"set 1 staged, but the hide itself staged", true, 9999, false, kNoSprite},
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.what);
    if (c.stageSet1)
      steps->ShowSet(Set(1), 1, 0, 9999, 1);
    steps->HideSet(Set(0), c.code, 7);
    EXPECT_EQ(Draw().TransitionRunning(), c.running);
    if (c.running) {
      EXPECT_EQ(Draw().NewScreenRect(), (Rect{0, 0, 1280, 720}));
    }
    const SpriteRecord* r = SpriteOf(0);
    EXPECT_EQ(r == nullptr ? kNoSprite : r->stage, c.set0Stage);
    EXPECT_EQ(Set(0).transitionCode, c.code);
    EXPECT_EQ(waitIconStops, 0);
  }

  // A set on screen staged to leave keeps its sprite until the next transition.
  SetUp();
  steps->ShowSet(Set(0), 2, 1, 0, 1);
  ASSERT_EQ(Set(0).shownFlag, 1);
  steps->HideSet(Set(0), 9999, 1);
  EXPECT_FALSE(Draw().TransitionRunning());
  EXPECT_EQ(SetCommands::ScriptState(Set(0)), 2);
  ASSERT_NE(SpriteOf(0), nullptr);
  EXPECT_EQ(SpriteOf(0)->stage, kStageDisappear);
  EXPECT_EQ(SpriteOf(0)->pictureNumber, 2);
  EXPECT_EQ(SpriteOf(0)->x, 100);
  EXPECT_EQ(SpriteOf(0)->y, 50);
}

TEST_F(SetSteps, AMoveGlidesUnlessTextIsSkippedToUnreadLines) {
  steps->MoveSet(0, Set(0), 2, 1, 0, 1, 100);
  EXPECT_TRUE(steps->Moves().Active());
  steps->Moves().StepSetMove(50);
  EXPECT_EQ(SpriteOf(0)->x, 50);
  EXPECT_EQ(SpriteOf(0)->y, 25);

  SetUp();
  fastForward.StartToUnread();
  steps->MoveSet(0, Set(0), 2, 1, 0, 1, 100);
  EXPECT_FALSE(steps->Moves().Active());
  ASSERT_NE(SpriteOf(0), nullptr);
  EXPECT_EQ(SpriteOf(0)->x, 100);
  EXPECT_EQ(SpriteOf(0)->y, 50);
  EXPECT_EQ(SpriteOf(0)->picture, nullptr);  // drawn at the skip's end
}

TEST_F(SetSteps, ASequenceRunsItsStepsOrIsSkippedToItsEndInOnePass) {
  struct Case {
    const char* what;
    bool skip;
    bool toUnread;
    int passes;  // of 10 ms until it ends
  };
  const Case cases[] = {
      {"played", false, false, 10},
      {"skipped by a press", true, false, 1},
      {"skipped with the text", false, true, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.what);
    if (c.toUnread)
      fastForward.StartToUnread();
    steps->StartSequence(0, 1);
    EXPECT_TRUE(steps->Sequence().Running());
    EXPECT_EQ(waitIconStops, 1);
    int passes = 0;
    bool ended = false;
    while (!ended && passes < 20) {
      ended = steps->StepSequence(10, c.skip);
      ++passes;
    }
    EXPECT_EQ(passes, c.passes);
    EXPECT_FALSE(steps->Sequence().Running());
    // Its end leaves set 0 in state 1 at placement 1, for the next transition.
    EXPECT_EQ(SetCommands::ScriptState(Set(0)), 1);
    ASSERT_NE(SpriteOf(0), nullptr);
    EXPECT_EQ(SpriteOf(0)->x, 100);
    EXPECT_EQ(Draw().DisplayChanged(), 1);
  }
}

TEST_F(SetSteps, ThePlayingSetsStepUnlessTheScreenChangesAChoiceIsOpenOrTextIsSkipped) {
  // Set 1 shown at once in its clip state: its cover, and its frame once the tick steps it.
  steps->ShowSet(Set(1), 1, 0, -5, 1);
  ASSERT_FALSE(Draw().TransitionRunning());
  ASSERT_EQ(steps->Playing().SetsPlaying(), 1);
  const auto frameShown = [this] { return SpriteOf(kFrameSpriteOwner) != nullptr; };
  EXPECT_FALSE(frameShown());
  steps->TickSets(10, true);
  EXPECT_FALSE(frameShown());
  fastForward.StartToUnread();
  steps->TickSets(10, false);
  EXPECT_FALSE(frameShown());
  // A skip that ended in this tick still holds them.
  fastForward.End();
  steps->TickSets(10, false);
  EXPECT_FALSE(frameShown());
  fastForward.Stop();
  Draw().MarkDisplayChanged();
  steps->TickSets(10, false);
  EXPECT_FALSE(frameShown());
  Draw().CancelTransition();
  steps->TickSets(10, false);
  EXPECT_TRUE(frameShown());
  EXPECT_EQ(SpriteOf(kFrameSpriteOwner)->x, 200);
  // The frame is far from the window: it is not drawn again.
  EXPECT_EQ(windowRedraws, 0);

  // A window over the set is drawn again over the frame's change.
  SetUp();
  window.rect = {0, 0, 1280, 100};
  ASSERT_EQ(windowRedraws, 0);
  steps->ShowSet(Set(1), 1, 0, -5, 1);
  steps->TickSets(10, false);
  EXPECT_TRUE(frameShown());
  EXPECT_EQ(windowRedraws, 1);
}

}  // namespace
}  // namespace quill
