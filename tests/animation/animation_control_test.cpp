#include <gtest/gtest.h>

#include <array>
#include <string>

#include "kit/definition_records.h"
#include "kit/picture_writer.h"
#include "resources/engine_strings.h"
#include "support/headless_game.h"
#include "support/kit_game.h"
#include "support/set_fixtures.h"

namespace quill {
namespace {

using namespace platform;

constexpr const char* kHalt = "@halt\nGotoLine @halt\n";

// The sets of AddShowAndClipSets: set 0 shows red picture 1 or blue picture 2 at placement 0
// (0, 0) or 1 (100, 50); set 1 plays clip 0 (green cover 3, frame 4) at (200, 0); set 2 shows
// blue picture 2 at (40, 0).
class AnimationControl : public ::testing::Test {
 protected:
  void Start(const std::string& script) {
    test::KitGame kit;
    test::AddShowAndClipSets(kit);
    kit.system.keys.push_back({"NV:", 10});
    kit.scripts[0] = script + kHalt;
    kit.Write(folder.Str());
    game = std::make_unique<test::HeadlessGame>(folder.Str());
    ASSERT_TRUE(game->StartUp());
  }
  MainExecutive& Engine() { return game->Engine(); }
  AnimationSet& Set(int n) { return *Engine().draw.Animations().sets[static_cast<std::size_t>(n)]; }
  void Pass(int n, std::uint32_t ms = 10) {
    for (int i = 0; i < n; ++i)
      game->Step(ms);
  }
  // The sprite of an owner, or null.
  const SpriteRecord* SpriteOf(int owner) {
    for (const auto& [layer, r] : Engine().draw.Sprites()) {
      if (r.owner == owner)
        return &r;
    }
    return nullptr;
  }
  // Blue, green, red of back-buffer pixel (x, y).
  std::array<int, 3> Pixel(int x, int y) {
    const CDraw& d = Engine().draw;
    const std::uint8_t* p = d.Bits() + ((d.Height() - 1 - y) * d.Width() + x) * 3;
    return {p[0], p[1], p[2]};
  }

  test::TempDir folder;
  std::unique_ptr<test::HeadlessGame> game;
};

constexpr std::array<int, 3> kRed{0, 0, 255};
constexpr std::array<int, 3> kBlue{255, 0, 0};
constexpr std::array<int, 3> kWhite{255, 255, 255};

TEST_F(AnimationControl, ShowAndHideAtOnceOrStagedForTheNextTransition) {
  struct Case {
    const char* script;
    int lines;
    int shown;                // set 0's shown flag
    int stage;                // of set 0's sprite; 2: no sprite
    std::array<int, 3> at0;   // pixel (5, 5)
    std::array<int, 3> at40;  // pixel (45, 5)
  };
  const Case cases[] = {
      {"AnimationControl 0 1 1 0 0 1\n", 1, 1, kStageSettled, kRed, kWhite},
      {"AnimationControl 0 1 1 0 9999 1\n", 1, 0, kStageAppear, kWhite, kWhite},
      {"AnimationControl 0 1 1 0 9999 1\nApplyTransition 0\n", 2, 1, kStageSettled, kRed, kWhite},
      // A staged change is shown by the next set's change with it, over the whole screen.
      {"AnimationControl 0 1 1 0 9999 1\nAnimationControl 2 1 1 0 0 1\n", 2, 1, kStageSettled, kRed,
       kBlue},
      {"AnimationControl 0 1 1 0 0 1\nAnimationControl 0 0 0 1\n", 2, 0, 2, kWhite, kWhite},
      {"AnimationControl 0 1 1 0 0 1\nAnimationControl 0 0 9999 1\n", 2, 1, kStageDisappear, kRed,
       kWhite},
      // A state change of a shown set.
      {"AnimationControl 0 1 1 0 0 1\nAnimationControl 0 1 2 0 0 1\n", 2, 1, kStageSettled, kBlue,
       kWhite},
  };
  for (const Case& c : cases) {
    Start(c.script);
    Pass(c.lines + 1);
    SCOPED_TRACE(c.script);
    EXPECT_EQ(Set(0).shownFlag, c.shown);
    const SpriteRecord* r = SpriteOf(0);
    EXPECT_EQ(r == nullptr ? 2 : r->stage, c.stage);
    EXPECT_EQ(Pixel(5, 5), c.at0);
    EXPECT_EQ(Pixel(45, 5), c.at40);
    EXPECT_TRUE(game->Platform().messageBox.History().empty());
  }
}

TEST_F(AnimationControl, ShortCodesChangeTheSetsAreaAloneUnlessMoreIsPending) {
  struct Case {
    const char* script;
    int lines;
    int running;  // a transition runs after the last line
    Rect area;    // of the snapshots
  };
  const Rect screen{0, 0, 1280, 720};
  const Rect set0{0, 0, 20, 20};
  const Case cases[] = {
      {"AnimationControl 0 1 1 0 5 1\n", 1, 1, set0},
      {"AnimationControl 0 1 1 0 13 1\n", 1, 1, screen},
      // Something else pending takes the whole screen, whatever the code.
      {"AnimationControl 2 1 1 0 9999 1\nAnimationControl 0 1 1 0 5 1\n", 2, 1, screen},
      // A state change covers the old and the new picture; a placement change both places.
      {"AnimationControl 0 1 1 0 0 1\nAnimationControl 0 1 2 0 5 1\n", 2, 1, set0},
      {"AnimationControl 0 1 1 0 0 1\nAnimationControl 0 1 1 1 5 1\n", 2, 1, {0, 0, 120, 70}},
      // Nothing changed: nothing is drawn.
      {"AnimationControl 0 1 1 0 0 1\nAnimationControl 0 1 1 0 5 1\n", 2, 0, set0},
      // A hidden set with a change pending shows that change.
      {"AnimationControl 2 1 1 0 9999 1\nAnimationControl 0 0 3 7\n", 2, 1, screen},
      {"AnimationControl 0 0 3 1\n", 1, 0, {}},
      // A code without steps shows the change at once.
      {"AnimationControl 0 1 1 0 -5 1\n", 1, 0, {}},
      {"AnimationControl 0 1 1 0 5 0\n", 1, 1, set0},
  };
  for (const Case& c : cases) {
    Start(c.script);
    Pass(c.lines, 1);
    SCOPED_TRACE(c.script);
    const CDraw& d = Engine().draw;
    EXPECT_EQ(d.TransitionRunning(), c.running != 0);
    if (c.running == 1) {
      EXPECT_EQ(d.NewScreenRect(), c.area);
    }
  }
}

TEST_F(AnimationControl, ASetsTransitionHoldsTheScriptUntilItsLastStep) {
  Start("AnimationControl 0 1 1 0 3 1\nSetVar $1 1\n");
  Pass(1, 1);
  ASSERT_TRUE(Engine().draw.TransitionRunning());
  EXPECT_EQ(Pixel(5, 5), kWhite);
  Pass(9, 50);
  EXPECT_FALSE(Engine().draw.TransitionRunning());
  EXPECT_EQ(Pixel(5, 5), kRed);
  EXPECT_EQ(Pixel(19, 19), kRed);
  EXPECT_EQ(Set(0).shownFlag, 1);
  Pass(1);
  EXPECT_EQ(Engine().GetVariable(1), 1);
}

TEST_F(AnimationControl, AWholeScreenChangeShowsEachSetsOldPictureBeforeAndItsNewOneAfter) {
  // Set 0 changes state while set 2 appears: both go through one mosaic.
  Start(
      "AnimationControl 0 1 1 0 0 1\nAnimationControl 0 1 2 0 9999 1\n"
      "AnimationControl 2 1 1 0 13 1\n");
  Pass(3, 1);
  const CDraw& d = Engine().draw;
  ASSERT_TRUE(d.TransitionRunning());
  const auto at = [](const CPicture& p, int x, int y) {
    const std::uint8_t* b = p.colourPlane.data() + ((p.height - 1 - y) * p.width + x) * 3;
    return std::array<int, 3>{b[0], b[1], b[2]};
  };
  EXPECT_EQ(at(*d.Transition().oldScreen, 5, 5), kRed);
  EXPECT_EQ(at(*d.Transition().oldScreen, 45, 5), kWhite);
  EXPECT_EQ(at(*d.Transition().newScreen, 5, 5), kBlue);
  EXPECT_EQ(at(*d.Transition().newScreen, 45, 5), kBlue);
  EXPECT_EQ(Pixel(5, 5), kRed);  // the old screen is shown until the steps replace it
}

TEST_F(AnimationControl, AFastForwardLeavesTheSetsChangeForItsEnd) {
  struct Case {
    const char* script;
    int lines;
    std::array<int, 3> after;  // pixel (5, 5) once the fast-forward ended
  };
  const Case cases[] = {
      {"AnimationControl 0 1 1 0 5 1\n", 1, kRed},
      {"AnimationControl 0 1 1 0 13 1\n", 1, kRed},
      {"AnimationControl 0 1 1 0 9999 1\n", 1, kRed},
  };
  for (const Case& c : cases) {
    Start(c.script);
    Engine().fastForward.StartToChoice();
    Pass(c.lines, 1);
    SCOPED_TRACE(c.script);
    EXPECT_FALSE(Engine().draw.TransitionRunning());
    ASSERT_NE(SpriteOf(0), nullptr);
    EXPECT_EQ(SpriteOf(0)->picture, nullptr);
    EXPECT_EQ(Pixel(5, 5), kWhite);
    Engine().pageFlow.EndFastForward();
    EXPECT_EQ(Pixel(5, 5), c.after);
    EXPECT_EQ(Set(0).shownFlag, 1);
  }
}

TEST_F(AnimationControl, AClipStateStartsItsPlayback) {
  Start("AnimationControl 1 1 1 0 0 1\n");
  Pass(4);
  EXPECT_EQ(Set(1).animatedFlag, 1);
  EXPECT_EQ(Engine().setCommands.Playing().SetsPlaying(), 1);
  EXPECT_NE(Engine().draw.FindSprite(3, 1).picture, nullptr);  // the cover
  EXPECT_NE(Engine().draw.FindSprite(4, kFrameSpriteOwner).picture, nullptr);
}

TEST_F(AnimationControl, APlayingSetTakenOffWithItsTransitionLeavesNothingBehind) {
  Start("AnimationControl 1 1 1 0 0 1\nWait 100\nAnimationControl 1 0 5 1\n");
  Pass(6, 20);
  ASSERT_NE(Engine().draw.FindSprite(4, kFrameSpriteOwner).picture, nullptr);
  Pass(20, 50);
  EXPECT_FALSE(Engine().draw.TransitionRunning());
  EXPECT_EQ(Set(1).shownFlag, 0);
  EXPECT_EQ(Set(1).animatedFlag, 0);
  EXPECT_EQ(SpriteOf(1), nullptr);
  EXPECT_EQ(SpriteOf(kFrameSpriteOwner), nullptr);
  EXPECT_EQ(Pixel(205, 5), kWhite);
}

TEST_F(AnimationControl, AMoveHoldsTheScriptUntilItReachesItsTarget) {
  Start("AnimationControl 0 2 1 0 1 500\nSetVar $1 1\n");
  Pass(1, 20);
  ASSERT_EQ(Engine().setCommands.Moves().Active(), true);
  Pass(5, 20);  // 100 ms of the 500
  ASSERT_NE(SpriteOf(0), nullptr);
  EXPECT_EQ(SpriteOf(0)->x, 20);
  EXPECT_EQ(SpriteOf(0)->y, 10);
  EXPECT_EQ(SpriteOf(0)->releaseMarker, 0);
  Pass(19, 20);
  EXPECT_EQ(Engine().setCommands.Moves().Active(), true);
  EXPECT_EQ(Engine().GetVariable(1), 0);
  Pass(1, 20);  // 500 ms
  EXPECT_EQ(Engine().setCommands.Moves().Active(), false);
  EXPECT_EQ(SpriteOf(0)->x, 100);
  EXPECT_EQ(SpriteOf(0)->y, 50);
  EXPECT_EQ(SpriteOf(0)->releaseMarker, -1);
  EXPECT_EQ(Pixel(105, 55), kRed);
  EXPECT_EQ(Pixel(5, 5), kWhite);
  Pass(1);
  EXPECT_EQ(Engine().GetVariable(1), 1);
}

TEST_F(AnimationControl, AClickFinishesOnlyAMoveThatAllowsIt) {
  for (const int mode : {3, 2}) {
    Start("AnimationControl 0 " + std::to_string(mode) + " 1 0 1 500\n");
    Pass(4, 20);
    game->Platform().window.Input({WM_LBUTTONUP, 0, MakeLParam(10, 10)});
    Pass(1, 1);
    SCOPED_TRACE(mode);
    EXPECT_EQ(Engine().setCommands.Moves().Active(), mode != 3);
    if (mode == 3) {
      EXPECT_EQ(SpriteOf(0)->x, 100);
      EXPECT_EQ(SpriteOf(0)->y, 50);
      EXPECT_EQ(Pixel(105, 55), kRed);
    }
  }
}

TEST_F(AnimationControl, AMoveWhileSkippingToUnreadPutsTheSetAtItsTarget) {
  Start("AnimationControl 0 2 1 0 1 500\n");
  Engine().fastForward.StartToUnread();
  Pass(1);
  EXPECT_EQ(Engine().setCommands.Moves().Active(), false);
  ASSERT_NE(SpriteOf(0), nullptr);
  EXPECT_EQ(SpriteOf(0)->x, 100);
  EXPECT_EQ(SpriteOf(0)->picture, nullptr);  // settled when the fast-forward ends
}

TEST_F(AnimationControl, AnEffectShakesTheSpriteAndItsEndPutsItBack) {
  Start(
      "AnimationControl 0 1 1 0 0 1\nAnimationControl 0 4 1 4 50\nWait 260\n"
      "AnimationControl 0 4 115\n");
  Pass(3);
  ASSERT_EQ(Engine().setCommands.Playing().SetEffectsActive(), 1);
  std::string xs;
  for (int i = 0; i < 4; ++i) {
    Pass(1, 50);
    xs += std::to_string(SpriteOf(0)->x) + " ";
  }
  EXPECT_EQ(xs, "4 0 4 0 ");
  Pass(1, 50);
  EXPECT_EQ(SpriteOf(0)->x, 4);
  EXPECT_EQ(Pixel(22, 5), kRed);
  Pass(1, 20);  // the wait ends
  Pass(1, 1);
  EXPECT_EQ(Set(0).effectCode, -1);
  EXPECT_EQ(SpriteOf(0)->x, 0);
  EXPECT_EQ(Pixel(5, 5), kRed);
  EXPECT_EQ(Pixel(22, 5), kWhite);
}

TEST_F(AnimationControl, APlainPictureIsListedUndrawnAndASetsStateIsRead) {
  Start(
      "ShowPicture 1 10 10 2\nGetSetState 0 1\nAnimationControl 0 1 2 1 0 1\n"
      "GetSetState 0 2\n");
  Pass(5);
  ASSERT_NE(SpriteOf(kNoOwner), nullptr);
  EXPECT_EQ(SpriteOf(kNoOwner)->shown, 0);
  EXPECT_EQ(Pixel(15, 15), kWhite);
  EXPECT_EQ(Engine().GetVariable(1), 9999);
  EXPECT_EQ(Engine().GetVariable(2), 2);
}

TEST_F(AnimationControl, AShownSequencesFrameSpritesAreErasedButNotASetsSprite) {
  Start("ShowPicture 1 10 10 2\nShowPicture 2 0 0 2\nAnimationControl 0 1 1 0 0 1\n");
  Pass(4);
  CAnimation sequence;
  sequence.frames = {{10, 1}, {10, 2}, {10, 1}};
  Engine().draw.EraseAnimationFrameSprites(sequence);  // not shown: nothing
  EXPECT_NE(SpriteOf(kNoOwner), nullptr);
  sequence.shownFlag = 1;
  Engine().draw.EraseAnimationFrameSprites(sequence);
  EXPECT_EQ(SpriteOf(kNoOwner), nullptr);
  ASSERT_NE(SpriteOf(0), nullptr);
  EXPECT_EQ(SpriteOf(0)->pictureNumber, 1);
}

// Set 0 shows red picture 1 (state 1), clip 0 (state 2: green cover 3, yellow closing picture 5)
// or clip 1 (state 3: blue cover 2) at placement 0 (0, 0) or 1 (100, 0, blend mode 2).
class ClosingPictures : public AnimationControl {
 protected:
  void StartClips(const std::string& script) {
    test::KitGame kit;
    kit.archives.Add('b', 0, test::OpaquePicture(4, 4, 0, 0, 0));
    kit.archives.Add('b', 1, test::OpaquePicture(20, 20, 255, 0, 0));
    kit.archives.Add('b', 2, test::OpaquePicture(20, 20, 0, 0, 255));
    kit.archives.Add('b', 3, test::OpaquePicture(20, 20, 0, 255, 0));
    kit.archives.Add('b', 4, test::OpaquePicture(4, 4, 0, 128, 0));
    kit.archives.Add('b', 5, test::OpaquePicture(20, 20, 255, 255, 0));
    kit.archives.Add('p', 0,
                     test::DefinitionRecord(kit::WriteClip,
                                            "cover 3\nsequence\nframe 1 4 0 0 30\nevents -1 5\n"));
    kit.archives.Add(
        'p', 1, test::DefinitionRecord(kit::WriteClip, "cover 2\nsequence\nframe 1 4 0 0 30\n"));
    kit.archives.Add('f', 0,
                     test::DefinitionRecord(kit::WriteAnimationSet,
                                            "pictures 0 1\nclips 0 1\nplacement 0 0 3 0\n"
                                            "placement 100 0 3 2\n"));
    kit.system.keys.push_back({"NV:", 10});
    kit.scripts[0] = script + kHalt;
    kit.Write(folder.Str());
    game = std::make_unique<test::HeadlessGame>(folder.Str());
    ASSERT_TRUE(game->StartUp());
  }
};

constexpr std::array<int, 3> kYellow{0, 255, 255};

// The screen before a set's own transition shows the closing picture of the clip that leaves:
// the playing clip taken off or moved, or the clip a state change leaves.
TEST_F(ClosingPictures, TheBeforeImageShowsTheLeavingClipsClosingPicture) {
  struct Case {
    const char* change;
    int x;  // where the closing picture stands
  };
  const Case cases[] = {
      {"AnimationControl 0 0 3 1\n", 5},      // taken off
      {"AnimationControl 0 1 2 1 3 1\n", 5},  // moved to placement 1
      {"AnimationControl 0 1 1 0 3 1\n", 5},  // to a picture state
      {"AnimationControl 0 1 3 0 3 1\n", 5},  // to another clip
  };
  for (const Case& c : cases) {
    StartClips(std::string("AnimationControl 0 1 2 0 0 1\n") + c.change);
    Pass(2, 1);
    SCOPED_TRACE(c.change);
    ASSERT_TRUE(Engine().draw.TransitionRunning());
    EXPECT_EQ(Pixel(c.x, 5), kYellow);
    EXPECT_TRUE(game->Platform().messageBox.History().empty());
  }
}

// The same changes over the whole screen: the screen before shows the leaving clip's closing
// picture (or, without one, the old clip's cover), the screen after the new state, and no frame
// of the old clip is left behind.
TEST_F(ClosingPictures, AWholeScreenChangeOfAPlayingSetShowsItsClosingPictureFirst) {
  struct Case {
    const char* change;
    std::array<int, 3> before, after;  // pixel (5, 5) of the two screens
  };
  const Case cases[] = {
      {"AnimationControl 0 1 1 0 13 1\n", kYellow, kRed},   // clip 0 to a picture state
      {"AnimationControl 0 1 3 0 13 1\n", kYellow, kBlue},  // to clip 1 (blue cover)
      {"AnimationControl 0 0 13 1\n", kYellow, kWhite},     // taken off
  };
  const auto at = [](const CPicture& p, int x, int y) {
    const std::uint8_t* q = p.colourPlane.data() + ((p.height - 1 - y) * p.width + x) * 3;
    return std::array<int, 3>{q[0], q[1], q[2]};
  };
  for (const Case& c : cases) {
    StartClips(std::string("AnimationControl 0 1 2 0 0 1\n") + c.change);
    Pass(2, 1);
    SCOPED_TRACE(c.change);
    const CDraw& d = Engine().draw;
    ASSERT_TRUE(d.TransitionRunning());
    ASSERT_EQ(d.NewScreenRect(), (Rect{0, 0, 1280, 720}));
    EXPECT_EQ(at(*d.Transition().oldScreen, 5, 5), c.before);
    EXPECT_EQ(at(*d.Transition().newScreen, 5, 5), c.after);
    Pass(200, 50);
    EXPECT_FALSE(d.TransitionRunning());
    EXPECT_EQ(Pixel(5, 5), c.after);
    if (c.after != kBlue) {  // the new clip's own frames play on
      EXPECT_EQ(SpriteOf(kFrameSpriteOwner), nullptr);
    }
    EXPECT_TRUE(game->Platform().messageBox.History().empty());
  }
}

TEST_F(AnimationControl, LinesNamingNoSetNoStateOrNoModeAreIgnored) {
  const char* ignored[] = {
      "AnimationControl -1 1 1 0 0 1\n",
      "AnimationControl 3 1 1 0 0 1\n",  // the number after the last set
      "AnimationControl 0 7\n",
      "AnimationControl 0 1 3 0 0 1\n",  // set 0 has states 1 and 2
      "AnimationControl 1 2 5 0 1 0\n",  // a move to a state set 1 lacks
  };
  for (const char* line : ignored) {
    Start(std::string(line) + "SetVar $1 1\n");
    Pass(4);
    SCOPED_TRACE(line);
    EXPECT_TRUE(game->Platform().messageBox.History().empty());
    EXPECT_EQ(Engine().GetVariable(1), 1);
  }
  // No set was touched by a number or a mode that names none.
  Start("AnimationControl -1 1 1 0 0 1\nAnimationControl 0 7\n");
  Pass(3);
  EXPECT_EQ(SpriteOf(0), nullptr);
  EXPECT_EQ(Set(0).state, -1);
}

TEST_F(AnimationControl, TheSetStateOfNoSetIsAScriptError) {
  Start("GetSetState 9 1\n");
  Pass(2);
  ASSERT_EQ(game->Platform().messageBox.History().size(), 1U);
  EXPECT_EQ(game->Platform().messageBox.History()[0].caption, resources::kErrorCaption);
}

}  // namespace
}  // namespace quill
