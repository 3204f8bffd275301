#include <gtest/gtest.h>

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
  list.RestoreFlag(2);
  EXPECT_TRUE(list.IsOpen());
  EXPECT_EQ(list.Flag(), 2);
}

}  // namespace
}  // namespace quill
