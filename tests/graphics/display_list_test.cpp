/*
 * Runs a renderer's display list on a 16 × 8 white screen with six layers and checks both the
 * entries it keeps and the pixels they leave. Sprites enter with a picture through AddSprite, or
 * without one through AddSpriteDeferred, which leaves the loading to the settling walk. RedrawAll
 * or a removal then paints the back buffer, and each picture's solid colour tells which sprite
 * ended on top. The rectangle unions at the end need no renderer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/dirty_rects.h"
#include "graphics/c_draw.h"
#include "support/picture_fixtures.h"

namespace quill {
namespace {

using Bgr = std::array<std::uint8_t, 3>;

PicturePtr Solid(int w, int h, Bgr colour, int number) {
  return test::SolidPicture(w, h, colour, number);
}

// The owners of the entries of a layer, in drawing order.
std::vector<int> OwnersOn(const CDraw& d, int layer) {
  std::vector<int> owners;
  // Entries with an equal key keep their insertion order, so the list runs from the layer's bottom
  // sprite to its top one.
  auto [first, last] = d.Sprites().equal_range(layer);
  for (auto it = first; it != last; ++it)
    owners.push_back(it->second.owner);
  return owners;
}

class DisplayListTest : public ::testing::Test {
 protected:
  void SetUp() override { test::MakeSurface(draw, 16, 8, 6, 0xFFFFFF); }
  CDraw draw;
};

TEST_F(DisplayListTest, ASetKeepsOneSpriteUpdatedInPlaceOrMovedOnTop) {
  draw.AddSprite(Solid(4, 4, {1, 1, 1}, 10), 10, 0, 0, 3, 0, 1, -1, -1);
  draw.AddSprite(Solid(4, 4, {2, 2, 2}, 11), 11, 0, 0, 3, 1, 1, -1, -1);
  draw.AddSprite(Solid(4, 4, {5, 5, 5}, 15), 15, 0, 0, 5, 5, 1, -1, -1);
  // Same layer: set 0 keeps its place under set 1.
  draw.AddSprite(Solid(4, 4, {3, 3, 3}, 12), 12, 0, 0, 3, 0, 1, -1, -1);
  // Owner 0 now shows picture 12 but is still first, so the entry was updated in place; erasing
  // and adding it again would give {1, 0}.
  EXPECT_EQ(OwnersOn(draw, 3), (std::vector<int>{0, 1}));
  draw.RedrawAll();
  EXPECT_EQ(test::BackPixel(draw, 0, 0), (Bgr{5, 5, 5}));
  EXPECT_EQ(draw.FindSprite(12, 0).pictureNumber, 12);
  // A search that matches nothing returns a record with a null picture; picture 10 was replaced by
  // 12.
  EXPECT_FALSE(draw.FindSprite(10, 0).picture);
  // Another layer: the old entry goes and the new one is drawn above layer 5's older sprite.
  draw.AddSprite(Solid(4, 4, {4, 4, 4}, 13), 13, 0, 0, 5, 0, 1, -1, -1);
  EXPECT_EQ(OwnersOn(draw, 3), (std::vector<int>{1}));
  EXPECT_EQ(OwnersOn(draw, 5), (std::vector<int>{5, 0}));
  draw.RedrawAll();
  EXPECT_EQ(test::BackPixel(draw, 0, 0), (Bgr{4, 4, 4}));
}

TEST_F(DisplayListTest, OwnerlessDuplicatesAreRemovedTogetherAndTheAreaRedrawn) {
  PicturePtr p = Solid(4, 4, {7, 7, 7}, 20);
  draw.AddSprite(Solid(16, 8, {1, 2, 3}, 21), 21, 0, 0, 0, -1, 1, -1, -1);
  draw.AddSprite(p, 20, 2, 2, 4, -1, 1, -1, -1);
  draw.AddSprite(p, 20, 2, 2, 4, -1, 1, -1, -1);
  draw.RedrawAll();
  EXPECT_EQ(test::BackPixel(draw, 2, 2), (Bgr{7, 7, 7}));
  // The removal takes only the picture, so the picture itself must stand where its two sprites
  // were added.
  p->PlaceAt(2, 2);
  // Marks just outside the picture's rectangle, (2, 2) to (6, 6).
  test::SetBackPixel(draw, 6, 2, {9, 9, 9});
  test::SetBackPixel(draw, 5, 6, {9, 9, 9});
  // One call removes both duplicates and returns the layer they were on.
  EXPECT_EQ(draw.RemovePictureAt(*p), 4);
  EXPECT_EQ(OwnersOn(draw, 4), std::vector<int>{});
  EXPECT_EQ(test::BackPixel(draw, 2, 2), (Bgr{1, 2, 3}));
  EXPECT_EQ(test::BackPixel(draw, 5, 5), (Bgr{1, 2, 3}));
  // The layer 0 sprite covers the whole screen, so the marks survive only if the removal's redraw
  // is clipped to the picture's rectangle, whose right and bottom edges are exclusive.
  EXPECT_EQ(test::BackPixel(draw, 6, 2), (Bgr{9, 9, 9}));
  EXPECT_EQ(test::BackPixel(draw, 5, 6), (Bgr{9, 9, 9}));
  // The removal's clip does not stay: a whole redraw draws the marks over.
  draw.RedrawAll();
  EXPECT_EQ(test::BackPixel(draw, 6, 2), (Bgr{1, 2, 3}));
  EXPECT_EQ(draw.RemovePictureAt(*p), -1);
  // Picture 20 has no entry left, while picture 21 is still on layer 0.
  EXPECT_EQ(draw.IsPictureUnused(20), 1);
  EXPECT_EQ(draw.IsPictureUnused(21), 0);
}

TEST_F(DisplayListTest, RemovingASpriteKeepsItsPictureForOtherHolders) {
  PicturePtr p = Solid(4, 4, {7, 7, 7}, 30);
  // A weak pointer watches the picture without keeping it alive.
  const std::weak_ptr<CPicture> watch = p;
  const SpriteRecord r = draw.AddSprite(p, 30, 1, 1, 2, 0, 1, -1, -1);
  p.reset();  // the cache lets go: the sprite still holds the picture
  draw.RedrawAll();
  EXPECT_EQ(test::BackPixel(draw, 1, 1), (Bgr{7, 7, 7}));
  // The removal returns the layer and redraws the area itself: the pixel is white again below
  // without a RedrawAll.
  EXPECT_EQ(draw.RemoveSprite(r), 2);
  EXPECT_FALSE(watch.expired());  // r is a holder too
  EXPECT_EQ(test::BackPixel(draw, 1, 1), (Bgr{0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(draw.RemoveSprite(SpriteRecord{}), -1);
}

TEST_F(DisplayListTest, StagingAndSettling) {
  EXPECT_EQ(draw.MarkAllSpritesStaged(), 0);
  EXPECT_EQ(draw.DisplayChanged(), 0);
  draw.AddSprite(Solid(2, 2, {1, 1, 1}, 1), 1, 0, 0, 1, 0, 1, -1, -1);
  // An entry added with stage -1 is no pending change; the deferred one that follows is.
  EXPECT_EQ(draw.DisplayChanged(), 0);
  draw.AddSpriteDeferred(2, 4, 0, 1, 1, 1, kStageAppear, -1);
  EXPECT_EQ(draw.DisplayChanged(), 1);
  draw.AddSpriteDeferred(3, 8, 0, 2, 2, 1, kStageDisappear, -1);
  std::vector<int> loaded;
  // The loader runs for the appearing sprite only. The disappearing one is dropped without its
  // picture being loaded.
  draw.SettleDeferredSprites([&](int number, int x, int y) {
    loaded.push_back(number);
    return Solid(2, 2, {9, 9, 9}, number);
  });
  EXPECT_EQ(loaded, std::vector<int>{2});
  EXPECT_EQ(draw.FindSprite(2, 1).picture->number, 2);
  EXPECT_FALSE(draw.FindSprite(3, 2).picture);
  EXPECT_EQ(draw.MarkAllSpritesStaged(), 1);
  for (const auto& [layer, r] : draw.Sprites())
    EXPECT_EQ(r.stage, kStageDisappear);
}

// A loader that erases sprites while the settling walk runs: the walk skips what went.
TEST_F(DisplayListTest, SettlingSkipsSpritesErasedWhileItWalks) {
  for (int n = 1; n <= 3; ++n)
    draw.AddSpriteDeferred(n, 0, 0, n, -1, 1, kStageAppear, -1);
  std::vector<int> loaded;
  // Loading 1 erases 2 before the walk gets there, and loading 3 asks for a sprite 4 that does not
  // exist. A walk that held on to the erased entry would load 2 or read freed memory.
  draw.SettleDeferredSprites([&](int number, int, int) {
    loaded.push_back(number);
    draw.EraseSprite(number + 1, -1);
    return Solid(2, 2, {9, 9, 9}, number);
  });
  EXPECT_EQ(loaded, (std::vector<int>{1, 3}));
  EXPECT_EQ(draw.Sprites().size(), 2u);
}

TEST_F(DisplayListTest, LayersBeyondTheCountAreNeverVisited) {
  // Six layers are numbered 0 to 5, so 6 and -1 lie just outside on either side.
  draw.AddSprite(Solid(2, 2, {1, 1, 1}, 40), 40, 0, 0, 6, -1, 1, -1, -1);
  draw.AddSprite(Solid(2, 2, {1, 1, 1}, 41), 41, 0, 0, -1, -1, 1, -1, -1);
  draw.RedrawAll();
  EXPECT_EQ(test::BackPixel(draw, 0, 0), (Bgr{0xFF, 0xFF, 0xFF}));
  EXPECT_FALSE(draw.FindSprite(40, -1).picture);
  // The entry is still stored, yet the lookups walk the valid layers only and count its picture as
  // unused.
  EXPECT_EQ(draw.IsPictureUnused(40), 1);
  EXPECT_EQ(draw.MarkAllSpritesStaged(), 0);
  draw.ClearDisplayList();
  EXPECT_EQ(draw.Sprites().size(), 2u);  // kept, though never drawn
}

TEST_F(DisplayListTest, GreyAndHiddenLayers) {
  // Layers 0 to 3 each get one pixel, at x = 0, 2, 4 and 6, so every layer can be read on its own.
  for (int layer = 0; layer < 4; ++layer) {
    draw.AddSprite(Solid(1, 1, {10, 20, 60}, 50 + layer), 50 + layer, 2 * layer, 0, layer, -1, 1,
                   -1, -1);
  }
  draw.SetGrayscaleLimit(2);
  draw.RedrawAll();
  // The limit is inclusive: layers 0, 1 and 2 turn grey, each channel becoming (10 + 20 + 60) / 3
  // = 30.
  for (int layer = 0; layer < 3; ++layer)
    EXPECT_EQ(test::BackPixel(draw, 2 * layer, 0), (Bgr{30, 30, 30})) << layer;
  EXPECT_EQ(test::BackPixel(draw, 6, 0), (Bgr{10, 20, 60}));
  // A draw after the walk is grey as the last layer, 5, is.
  const PicturePtr later = Solid(1, 1, {10, 20, 60}, 60);
  later->PlaceAt(8, 0);
  draw.DrawPicture(*later);
  EXPECT_EQ(test::BackPixel(draw, 8, 0), (Bgr{10, 20, 60}));
  // With the limit at the last layer, the grey state left by the walk also applies to the separate
  // draw.
  draw.SetGrayscaleLimit(5);
  EXPECT_EQ(draw.GrayscaleLimit(), 5);
  draw.RedrawAll();
  draw.DrawPicture(*later);
  EXPECT_EQ(test::BackPixel(draw, 8, 0), (Bgr{30, 30, 30}));
  // A limit of -1 lies below every layer, so nothing is grey from here on.
  draw.SetGrayscaleLimit(-1);
  draw.SetHiddenLayers({1, 3});
  draw.RedrawAll();
  EXPECT_EQ(test::BackPixel(draw, 2, 0), (Bgr{10, 20, 60}));  // the filter is off
  draw.SetLayerFilter(1);
  draw.RedrawAll();
  EXPECT_EQ(test::BackPixel(draw, 0, 0), (Bgr{10, 20, 60}));
  EXPECT_EQ(test::BackPixel(draw, 2, 0), (Bgr{0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(test::BackPixel(draw, 6, 0), (Bgr{0xFF, 0xFF, 0xFF}));
  // Hiding only skips the drawing; the entries stay in the list.
  EXPECT_EQ(draw.Sprites().size(), 4u);
  draw.SetSpriteAlphaCut(64);
  EXPECT_EQ(draw.Sprites().begin()->second.picture->alphaCut, 64);
}

TEST(DirtyRectTest, UnionsAreClampedAndReachTheOrigin) {
  Rect r{};
  // An all-zero rectangle is not treated as empty: its corner (0, 0) joins the union, which
  // therefore starts at the origin and not at (100, 100).
  UnionClipRect(r, {0, 0, 0, 0}, {100, 100, 200, 200}, 9999, 9999);
  EXPECT_EQ(r, (Rect{0, 0, 200, 200}));
  Rect d{10, 10, 20, 20};
  // The union is (-5, 10, 2000, 900) before it is clamped to the 1280 × 720 screen.
  UnionDirtyRect(d, -5, 15, 2000, 900, 1280, 720);
  EXPECT_EQ(d, (Rect{0, 10, 1280, 720}));
}

}  // namespace
}  // namespace quill
