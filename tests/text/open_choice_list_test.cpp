/*
 * Exercises the record of the choice list on screen: the picture that stands for it on a CDraw
 * surface, the open flag, and the sprite fields as eight stored integers. The picture test runs in
 * one order, showing, erasing, then letting go, because erasing depends on which picture was shown
 * last.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "support/picture_fixtures.h"
#include "text/open_choice_list.h"

namespace quill {
namespace {

test::Pixel White(int, int) {
  test::Pixel p;
  p.colour = {255, 255, 255};
  p.opaque = 1;
  return p;
}

TEST(OpenChoiceList, TheListPictureStandsOnTheTopLayerUntilItsNextShowing) {
  CDraw draw;
  test::MakeSurface(draw, 16, 16, 3, 0);
  OpenChoiceList list;
  EXPECT_FALSE(list.ShowsPicture());
  PicturePtr first = test::MakePicture(4, 4, 0, White);
  first->PlaceAt(2, 2);
  list.ShowPicture(draw, first);
  ASSERT_TRUE(list.ShowsPicture());
  EXPECT_EQ(list.Sprite().layer, 2);
  EXPECT_EQ(list.Sprite().owner, kNoOwner);
  EXPECT_EQ(draw.FindSprite(first->number, kNoOwner).picture, first);
  // The 4 by 4 picture placed at (2, 2) covers 2 to 5 both ways, so (3, 3) lies inside it.
  EXPECT_EQ(test::BackColour(draw, 3, 3), 0xFFFFFFu);  // drawn at once

  // Another list's picture is not the one shown: nothing goes.
  PicturePtr other = test::MakePicture(4, 4, 0, White);
  list.EraseEarlierPicture(draw, other);
  EXPECT_EQ(draw.FindSprite(first->number, kNoOwner).picture, first);
  list.EraseEarlierPicture(draw, first);
  EXPECT_EQ(draw.FindSprite(first->number, kNoOwner).picture, nullptr);

  list.LetPictureGo();
  EXPECT_FALSE(list.ShowsPicture());
}

TEST(OpenChoiceList, TheFlagKeepsTheValueASavedGameHeld) {
  OpenChoiceList list;
  list.Open();
  EXPECT_TRUE(list.IsOpen());
  EXPECT_EQ(list.Flag(), 1);
  list.Close();
  EXPECT_FALSE(list.IsOpen());
  // A restored 2 counts as open and is not turned into the 1 that Open() sets.
  list.RestoreFlag(2);
  EXPECT_TRUE(list.IsOpen());
  EXPECT_EQ(list.Flag(), 2);
}

TEST(OpenChoiceList, TheSpritesStoredFieldsComeBackInTheirOrderAndAShortListKeepsTheRest) {
  OpenChoiceList list;
  // Owner, picture number, x, y, layer, shown, release marker, stage.
  list.RestoreSpriteFields(std::array<std::int32_t, 8>{4, 9999, 3, -5, 7, 1, 2, 0});
  EXPECT_EQ(list.Sprite().StoredFields(),
            (std::array<std::int32_t, 8>{4, 9999, 3, -5, 7, 1, 2, 0}));
  const SpriteRecord& r = list.Sprite();
  EXPECT_EQ(r.owner, 4);
  EXPECT_EQ(r.pictureNumber, 9999);
  EXPECT_EQ(r.y, -5);
  EXPECT_EQ(r.releaseMarker, 2);
  EXPECT_EQ(r.stage, kStageAppear);
  // A blob cut short gives the first fields only.
  list.RestoreSpriteFields(std::array<std::int32_t, 3>{-1, 12, 8});
  // Three values replace owner, picture number and x; y to stage keep -5, 7, 1, 2, 0 from the
  // restore above.
  EXPECT_EQ(list.Sprite().StoredFields(), (std::array<std::int32_t, 8>{-1, 12, 8, -5, 7, 1, 2, 0}));
}

}  // namespace
}  // namespace quill
