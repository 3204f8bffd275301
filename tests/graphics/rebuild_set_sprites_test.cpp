/*
 * Checks how CDraw::RebuildSetSprites settles or removes the staged sprite of an animation set.
 * The fixture writes the picture and set archives into a temporary folder and only then starts a
 * headless game on it. Stage lists the set's current picture with a pending stage, and the tests
 * compare the sprite record, the set's flags and one back-buffer pixel after the rebuild.
 */
#include <gtest/gtest.h>

#include <string>

#include "archive/lzw.h"
#include "graphics/c_draw.h"
#include "kit/definition_records.h"
#include "kit/picture_writer.h"
#include "support/headless_game.h"
#include "support/kit_game.h"
#include "support/picture_fixtures.h"

namespace quill {
namespace {

// An 8×8 opaque picture whose red byte is the picture number × 50.
kit::Bytes Picture(int n) {
  kit::RgbaImage image{8, 8, {}};
  for (int i = 0; i < 64; ++i)
    image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(n * 50), 0, 0, 255});
  return kit::WriteOwnFormatItem(image, kit::OwnFormatKind::kOpaque);
}

// Set 0 shows pictures 1 and 2 at (10, 20) on layer 3.
class RebuildSetSprites : public ::testing::Test {
 protected:
  void SetUp() override {
    test::KitGame kitGame;
    for (std::uint32_t i = 0; i < 3; ++i)
      kitGame.archives.Add('b', i, Picture(static_cast<int>(i)));
    kit::Bytes set;
    std::string error;
    ASSERT_TRUE(kit::WriteAnimationSet("pictures 0 1 2\nplacement 10 20 3 0\n", set, error))
        << error;
    kitGame.archives.Add('f', 0, set);
    kitGame.Write(folder.Str());
    game = std::make_unique<test::HeadlessGame>(folder.Str());
    ASSERT_TRUE(game->StartUp());
  }
  CDraw& Draw() { return game->Engine().draw; }
  LZW& Lzw() { return game->Engine().lzw; }
  AnimationSet& Set() { return *Draw().Animations().sets[0]; }
  // Set 0 in state `first` on the list with `stage`, then state `then` selected.
  void Stage(int first, int then, int stage) {
    // SelectState returns the picture number the sprite is listed under. Selecting another state
    // after AddSprite leaves the listed sprite on the old picture, and that is the change the
    // rebuild must apply or ignore.
    const int p = Set().SelectState(first);
    Set().SetPlacement(0);
    Draw().AddSprite(Lzw(), p, 10, 20, 3, 0, 1, stage, -1);
    if (then != first)
      Set().SelectState(then);
  }
  // Back-buffer pixels are blue, green, red, so index 2 is the red byte.
  int RedAt(int x, int y) { return test::BackPixel(Draw(), x, y)[2]; }

  test::TempDir folder;
  std::unique_ptr<test::HeadlessGame> game;
};

TEST_F(RebuildSetSprites, SetsStagedToAppearSettleWithTheirNewStateOnlyWhenApplied) {
  struct Case {
    int then;
    int apply;
    int picture;
  };
  // With state 2 selected over a sprite of picture 1, apply 1 gives picture 2 and red 2 × 50 =
  // 100, while apply 0 keeps picture 1 and red 50. In the last case no other state is waiting.
  const Case cases[] = {{2, 1, 2}, {2, 0, 1}, {1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.then << " " << c.apply);
    ASSERT_NO_FATAL_FAILURE(SetUp());  // a fresh game per case
    Stage(1, c.then, kStageAppear);
    Draw().RebuildSetSprites(Lzw(), c.apply);
    ASSERT_EQ(Draw().Sprites().size(), 1u);
    const SpriteRecord& r = Draw().Sprites().begin()->second;
    EXPECT_EQ(r.pictureNumber, c.picture);
    EXPECT_EQ(r.stage, kStageSettled);
    EXPECT_EQ(r.shown, 1);
    EXPECT_EQ(Set().shownFlag, 1);
    EXPECT_EQ(Set().stateChangedFlag, 0);
    EXPECT_EQ(RedAt(11, 21), c.picture * 50);
  }
}

TEST_F(RebuildSetSprites, SetsStagedToDisappearGoOffScreenAndHiddenLayersWait) {
  Stage(1, 1, kStageDisappear);
  // Set by hand, so that the 0 expected below has to come from the rebuild.
  Set().shownFlag = 1;
  Draw().RebuildSetSprites(Lzw(), 1);
  EXPECT_TRUE(Draw().Sprites().empty());
  EXPECT_EQ(Set().shownFlag, 0);
  EXPECT_EQ(Set().state, -1);
  // The pictures have red bytes of at most 100, so 255 here is the background showing again.
  EXPECT_EQ(RedAt(11, 21), 255);

  // On a layer the filter hides, the staged sprite is left for later.
  Draw().SetHiddenLayers({3});
  Draw().SetLayerFilter(1);
  Stage(1, 1, kStageAppear);
  Draw().RebuildSetSprites(Lzw(), 1);
  ASSERT_EQ(Draw().Sprites().size(), 1u);
  EXPECT_EQ(Draw().Sprites().begin()->second.stage, kStageAppear);
}

}  // namespace
}  // namespace quill
