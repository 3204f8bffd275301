#include <gtest/gtest.h>

#include <memory>

#include "graphics/playing_sets.h"
#include "graphics/set_move.h"
#include "kit/definition_records.h"
#include "kit/picture_writer.h"
#include "support/headless_game.h"
#include "support/kit_game.h"

namespace quill {
namespace {

// The move and the effects of one set on their own: set 0 shows red picture 1 at placement 0 (0, 0)
// or 1 (100, 50) on layer 3; the script halts, so only the test moves the set.
class OneSet : public ::testing::Test {
 protected:
  void SetUp() override {
    test::KitGame kit;
    kit.archives.Add('b', 0, test::OpaquePicture(4, 4, 0, 0, 0));
    kit.archives.Add('b', 1, test::OpaquePicture(20, 20, 255, 0, 0));
    kit.archives.Add(
        'f', 0,
        test::DefinitionRecord(kit::WriteAnimationSet,
                               "pictures 0 1\nplacement 0 0 3 0\nplacement 100 50 3 0\n"));
    kit.scripts[0] = "@halt\nGotoLine @halt\n";
    kit.Write(folder.Str());
    game = std::make_unique<test::HeadlessGame>(folder.Str());
    ASSERT_TRUE(game->StartUp());
    move =
        std::make_unique<SetMove>(Draw(), game->Engine().lzw, queue, [this] { ++windowRedraws; });
  }
  CDraw& Draw() { return game->Engine().draw; }
  AnimationSet& Set() { return *Draw().Animations().sets[0]; }
  // The set's sprite, or null.
  const SpriteRecord* Sprite() {
    for (const auto& [layer, r] : Draw().Sprites()) {
      if (r.owner == 0)
        return &r;
    }
    return nullptr;
  }

  test::TempDir folder;
  std::unique_ptr<test::HeadlessGame> game;
  UpdateRectQueue queue;
  int windowRedraws = 0;
  std::unique_ptr<SetMove> move;
};

TEST_F(OneSet, StepsGlideToTheTargetAndEndTheMove) {
  move->StartSetMove(0, Set(), 2, 1, 0, 1, 100);
  ASSERT_TRUE(move->Active());
  EXPECT_FALSE(move->MayBeFinished());  // mode 2 runs to its end
  ASSERT_NE(Sprite(), nullptr);
  EXPECT_EQ(Sprite()->x, 0);
  EXPECT_FALSE(queue.Empty());
  move->StepSetMove(50);
  EXPECT_EQ(Sprite()->x, 50);
  EXPECT_EQ(Sprite()->y, 25);
  EXPECT_TRUE(move->Active());
  move->StepSetMove(50);
  EXPECT_FALSE(move->Active());
  EXPECT_EQ(Sprite()->x, 100);
  EXPECT_EQ(Sprite()->y, 50);
  EXPECT_EQ(Set().shownFlag, 1);
  EXPECT_EQ(windowRedraws, 0);  // steps leave the message window alone
}

TEST_F(OneSet, AFinishedMoveStandsAtItsTargetWithTheWindowDrawnOverIt) {
  move->StartSetMove(0, Set(), 1, 1, 0, 1, 100);
  EXPECT_TRUE(move->MayBeFinished());
  move->StepSetMove(10);
  move->FinishSetMove();
  EXPECT_FALSE(move->Active());
  EXPECT_FALSE(move->MayBeFinished());
  EXPECT_EQ(Sprite()->x, 100);
  EXPECT_EQ(Sprite()->y, 50);
  EXPECT_EQ(windowRedraws, 2);  // where it was taken off and where it was put
}

TEST_F(OneSet, PlacedAtTheTargetItWaitsForTheEndOfTheSkip) {
  move->PlaceAtTarget(0, Set(), 2, 1, 1);
  EXPECT_FALSE(move->Active());
  ASSERT_NE(Sprite(), nullptr);
  EXPECT_EQ(Sprite()->x, 100);
  EXPECT_EQ(Sprite()->picture, nullptr);
  EXPECT_EQ(Set().placement, 1);
}

// A loaded display list holds picture numbers only: the restart gives each sprite its cached
// picture with the blend mode its set names for its placement, and notes the set's effect.
TEST_F(OneSet, AfterALoadTheSpriteTakesItsPictureAndBlendModeBack) {
  LZW& lzw = game->Engine().lzw;
  move->PlaceAtTarget(0, Set(), 2, 1, 1);
  ASSERT_NE(Sprite(), nullptr);
  ASSERT_EQ(Sprite()->picture, nullptr);
  lzw.LoadPicture(Sprite()->pictureNumber, 0, 0);
  Set().placementBlendModes[1] = 2;
  Set().effectCode = 3;
  PlayingSets sets;
  sets.RestartAfterLoad(Draw(), lzw);
  ASSERT_NE(Sprite()->picture, nullptr);
  EXPECT_EQ(Sprite()->picture, lzw.GetCachedPicture(Sprite()->pictureNumber));
  EXPECT_EQ(Sprite()->picture->compositeMode, 2);
  EXPECT_EQ(sets.SetEffectsActive(), 1);
  EXPECT_EQ(sets.SetsPlaying(), 0);  // the set was not animating
  // Without a blend mode for the placement the picture draws plainly.
  Set().placementBlendModes.clear();
  Set().effectCode = -1;
  sets.RestartAfterLoad(Draw(), lzw);
  EXPECT_EQ(Sprite()->picture->compositeMode, 0);
  EXPECT_EQ(sets.SetEffectsActive(), 0);
}

TEST(PlayingSets, ASuspensionKeepsWhetherSetsPlayedForTheResume) {
  PlayingSets sets;
  sets.MarkPlaying();
  sets.Suspend();
  EXPECT_EQ(sets.SetsPlaying(), 0);
  EXPECT_EQ(sets.SetsPlayingSaved(), 1);
  sets.Resume();
  EXPECT_EQ(sets.SetsPlaying(), 1);
  // A whole-screen change stops them but keeps the saved value; a new game forgets it.
  sets.MarkEffectsActive();
  sets.StopAll();
  EXPECT_EQ(sets.SetsPlaying(), 0);
  EXPECT_EQ(sets.SetEffectsActive(), 0);
  EXPECT_EQ(sets.SetsPlayingSaved(), 1);
  sets.StopPlaying();
  sets.Resume();
  EXPECT_EQ(sets.SetsPlaying(), 0);
}

TEST_F(OneSet, AnotherEffectStartsFromTheSetsPlaceAndItsEndPutsTheSpriteBack) {
  PlayingSets sets;
  Set().SelectState(1);
  Set().SetPlacement(1);
  Draw().AddSprite(game->Engine().lzw, 1, 100, 50, 3, 0, 1, kStageSettled, -1);
  sets.SetSetEffect(Draw(), queue, Set(), 1, 4, 50);
  EXPECT_EQ(sets.SetEffectsActive(), 1);
  bool windowMet = false;
  Draw().TickSetEffects(queue, 50, {}, windowMet);  // the motion's first step: 4 to the right
  ASSERT_EQ(Sprite()->x, 104);
  Set().effectPhase = 3;
  sets.SetSetEffect(Draw(), queue, Set(), 1, 6, 50);  // the same motion goes on
  EXPECT_EQ(Set().effectPhase, 3);
  EXPECT_EQ(Set().effectAmplitude, 6);
  EXPECT_EQ(Sprite()->x, 104);
  sets.SetSetEffect(Draw(), queue, Set(), 2, 6, 50);  // another one starts from the place
  EXPECT_EQ(Set().effectPhase, 0);
  EXPECT_EQ(Sprite()->x, 100);
  Draw().TickSetEffects(queue, 50, {}, windowMet);  // 6 down
  ASSERT_EQ(Sprite()->y, 56);
  queue.Clear();
  sets.EndSetEffect(Draw(), queue, Set());
  EXPECT_EQ(Set().effectCode, -1);
  EXPECT_EQ(Sprite()->x, 100);
  EXPECT_EQ(Sprite()->y, 50);
  EXPECT_FALSE(queue.Empty());
}

}  // namespace
}  // namespace quill
