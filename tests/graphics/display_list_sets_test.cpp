#include <gtest/gtest.h>

#include <string>

#include "archive/lzw.h"
#include "graphics/c_draw.h"
#include "kit/definition_records.h"
#include "kit/picture_writer.h"
#include "support/headless_game.h"
#include "support/kit_game.h"

namespace quill {
namespace {

kit::Bytes Picture(int w) {
  kit::RgbaImage image{w, 4, {}};
  image.rgba.assign(static_cast<std::size_t>(w) * 4 * 4, 255);
  return kit::WriteOwnFormatItem(image, kit::OwnFormatKind::kOpaque);
}

kit::Bytes Set(std::string_view text) {
  kit::Bytes out;
  std::string error;
  EXPECT_TRUE(kit::WriteAnimationSet(text, out, error)) << error;
  return out;
}

// A game with four pictures and two sets: set 0 shows pictures 1 and 2 at placement 0 (layer 3,
// blend mode 2); set 1 shows picture 3.
class SetSprites : public ::testing::Test {
 protected:
  void SetUp() override {
    test::KitGame kitGame;
    for (std::uint32_t i = 0; i < 4; ++i)
      kitGame.archives.Add('b', i, Picture(static_cast<int>(i) + 2));
    kitGame.archives.Add('f', 0, Set("pictures 0 1 2\nplacement 10 20 3 2\n"));
    kitGame.archives.Add('f', 1, Set("pictures 0 3\nplacement 0 0 4 0\n"));
    kitGame.Write(folder.Str());
    game = std::make_unique<test::HeadlessGame>(folder.Str());
    ASSERT_TRUE(game->StartUp());
    ASSERT_EQ(Draw().Animations().sets.size(), 3u);
  }
  CDraw& Draw() { return game->Engine().draw; }
  LZW& Lzw() { return game->Engine().lzw; }
  AnimationSet& SetAt(int n) { return *Draw().Animations().sets[static_cast<std::size_t>(n)]; }
  // Shows picture p of set n at its placement 0, as the set commands do.
  SpriteRecord Show(int n, int state, int releaseMarker = -1) {
    AnimationSet& set = SetAt(n);
    const int p = set.SelectState(state);
    const auto [x, y] = set.SetPlacement(0);
    set.shownFlag = 1;
    return Draw().AddSprite(Lzw(), p, x, y, set.placementLayers[0], n, 1, kStageSettled,
                            releaseMarker);
  }

  test::TempDir folder;
  std::unique_ptr<test::HeadlessGame> game;
};

TEST_F(SetSprites, UsesAndBlendModeCountedAndGivenBackWhenTheSpriteGoes) {
  Show(0, 1);
  const SpriteRecord r = Show(0, 1);  // the same sprite again: updated, counted again
  EXPECT_EQ(SetAt(0).pictureUseCounts[1], 2);
  EXPECT_EQ(r.picture->compositeMode, 2);
  EXPECT_EQ(Lzw().GetCachedPicture(1)->refCount, 2);
  EXPECT_EQ(Draw().Sprites().count(3), 1u);

  // Removing it with the release marker takes the set off screen and gives the uses back.
  EXPECT_EQ(Draw().RemoveSprite(r, Lzw()), 3);
  EXPECT_EQ(SetAt(0).shownFlag, 0);
  EXPECT_EQ(SetAt(0).state, -1);
  EXPECT_EQ(SetAt(0).pictureUseCounts[1], 0);
  EXPECT_EQ(Lzw().GetCachedPicture(1), nullptr);
  EXPECT_EQ(r.picture->width, 3);  // still alive for the record that held it

  // Without the marker the set stays as it is.
  const SpriteRecord kept = Show(1, 1, 0);
  EXPECT_EQ(Draw().RemoveSprite(kept, Lzw()), 4);
  EXPECT_EQ(SetAt(1).shownFlag, 1);
  EXPECT_EQ(SetAt(1).state, 1);
  EXPECT_TRUE(Draw().Sprites().empty());
}

TEST_F(SetSprites, DeferredSpritesSetTheShownFlagAndSettlingResetsLeavingSets) {
  struct Case {
    int stage, shown;
  };
  for (const Case c : {Case{kStageAppear, 1}, Case{kStageSettled, 1}, Case{kStageDisappear, 0}}) {
    SetAt(0).shownFlag = 1 - c.shown;
    Draw().AddSpriteDeferred(1, 0, 0, 3, 0, 1, c.stage, -1);
    EXPECT_EQ(SetAt(0).shownFlag, c.shown) << c.stage;
  }
  EXPECT_EQ(SetAt(0).pictureUseCounts[1], 3);

  Show(1, 1);
  Draw().AddSpriteDeferred(3, 0, 0, 4, 1, 1, kStageDisappear, -1);
  Draw().AddSpriteDeferred(2, 5, 6, 2, -1, 1, kStageAppear, -1);
  SetAt(1).shownFlag = 1;
  SetAt(1).transitionCode = 7;
  Draw().SettleDeferredSprites(Lzw());
  EXPECT_EQ(SetAt(1).state, -1);
  EXPECT_EQ(SetAt(1).shownFlag, 0);
  EXPECT_EQ(SetAt(1).transitionCode, 7);
  EXPECT_EQ(Draw().Sprites().size(), 1u);  // set 0's leaving sprite and set 1's went
  EXPECT_EQ(Draw().FindSprite(2, -1).picture->number, 2);
}

TEST_F(SetSprites, ClearingReleasesShownSetsAndIgnoresOwnersThatAreNoSets) {
  Show(0, 2);
  const SpriteRecord hidden = Draw().AddSprite(Lzw(), 3, 0, 0, 4, 1, 0, kStageSettled, -1);
  SetAt(1).SelectState(1);
  SetAt(1).shownFlag = 1;
  Draw().AddSprite(Lzw(), 0, 0, 0, 0, -1, 1, kStageSettled, -1);
  Draw().AddSprite(Lzw(), 0, 0, 0, 1, 50, 1, kStageSettled, -1);  // no set 50
  Draw().AddSpriteDeferred(0, 0, 0, 1, 60, 1, kStageAppear, -1);
  Draw().ClearDisplayList(Lzw());
  EXPECT_TRUE(Draw().Sprites().empty());
  EXPECT_EQ(SetAt(0).shownFlag, 0);
  EXPECT_EQ(SetAt(0).state, -1);
  EXPECT_EQ(Lzw().GetCachedPicture(2), nullptr);
  // Set 1's sprite was not shown: the set is left as it was.
  EXPECT_EQ(SetAt(1).shownFlag, 1);
  EXPECT_EQ(SetAt(1).state, 1);
  EXPECT_NE(Lzw().GetCachedPicture(3), nullptr);
  EXPECT_EQ(hidden.owner, 1);
}

}  // namespace
}  // namespace quill
