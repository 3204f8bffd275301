/*
 * Checks that RemovedPictures can bring back sprites erased from a CDraw. Two overlapping sprites
 * are kept as records, erased and wiped from the screen, and PutBack must then list them again,
 * draw them and queue their areas for updating.
 */
#include "graphics/removed_pictures.h"

#include <gtest/gtest.h>

#include "graphics/c_draw.h"
#include "graphics/update_rect_queue.h"
#include "support/picture_fixtures.h"

namespace quill {
namespace {

using Bgr = std::array<std::uint8_t, 3>;

TEST(RemovedPicturesAlone, PutBackListsEachOnItsLayerShownAndRedrawsItsArea) {
  CDraw draw;
  test::MakeSurface(draw, 16, 8, 6, 0xFFFFFF);
  // Red on layer 4 over blue on layer 2, overlapping at (4..5, 2..3).
  const SpriteRecord red = draw.AddSprite(test::SolidPicture(4, 4, {0, 0, 255}, 7), 7, 2, 0, 4,
                                          kNoOwner, 0, kStageSettled, -1);
  const SpriteRecord blue = draw.AddSprite(test::SolidPicture(4, 4, {255, 0, 0}, 8), 8, 4, 2, 2,
                                           kNoOwner, 1, kStageSettled, -1);
  RemovedPictures removed;
  removed.Keep(red);
  removed.Keep(blue);
  // Keep comes before the erasing because it takes the sprite's record. The redraw then leaves
  // plain white, so any colour found later was drawn by PutBack.
  draw.EraseSprite(7, kNoOwner);
  draw.EraseSprite(8, kNoOwner);
  draw.RedrawAll();
  ASSERT_EQ(test::BackPixel(draw, 4, 2), (Bgr{255, 255, 255}));
  EXPECT_EQ(removed.Count(), 2u);

  UpdateRectQueue queue;
  removed.PutBack(draw, queue);
  EXPECT_TRUE(removed.Empty());
  const SpriteRecord back = draw.FindSprite(7, kNoOwner);
  ASSERT_NE(back.picture, nullptr);
  EXPECT_EQ(back.layer, 4);
  EXPECT_EQ(back.shown, 1);  // kept hidden, it comes back shown
  EXPECT_EQ(draw.FindSprite(8, kNoOwner).layer, 2);
  // Drawn in layer order, whichever was kept first.
  EXPECT_EQ(test::BackPixel(draw, 4, 2), (Bgr{0, 0, 255}));
  // The far corner of the blue picture: 4 + 4 - 1 = 7 and 2 + 4 - 1 = 5.
  EXPECT_EQ(test::BackPixel(draw, 7, 5), (Bgr{255, 0, 0}));
  // The areas overlap but stay separate, queued in the order the pictures were kept.
  ASSERT_EQ(queue.Size(), 2u);
  EXPECT_EQ(queue.Front(), (Rect{2, 0, 6, 4}));
  queue.PopFront();
  EXPECT_EQ(queue.Front(), (Rect{4, 2, 8, 6}));
}

}  // namespace
}  // namespace quill
