#include <gtest/gtest.h>

#include <cstring>

#include "graphics/c_picture.h"

namespace quill {
namespace {

// A w × h picture drawn through all four planes, every byte telling its plane and index apart.
CPicture Numbered(int w, int h) {
  CPicture p;
  p.Allocate(0, 0, w, h);
  p.flags = kPictureTransparent | kPictureFlagPlanes | kPictureAlphaPlane;
  for (int i = 0; i < p.colourPlane.capacity(); ++i) {
    p.colourPlane.data()[i] = static_cast<std::uint8_t>(i);
    p.alphaPlane.data()[i] = static_cast<std::uint8_t>(100 + i);
  }
  for (int i = 0; i < p.opaqueFlags.capacity(); ++i) {
    p.opaqueFlags.data()[i] = static_cast<std::uint8_t>(i & 1);
    p.blendFlags.data()[i] = static_cast<std::uint8_t>(50 + i);
  }
  return p;
}

TEST(PictureTest, VisiblePartIsClampedToTheArea) {
  struct Case {
    int x, y, w, h;
    int expectW, expectH, expectX, expectY;
  };
  const Case cases[] = {
      {10, 20, 100, 50, 100, 50, 10, 20},        // inside
      {-10, -10, 100, 100, 90, 90, 0, 0},        // over the top-left corner
      {1250, 700, 100, 100, 30, 20, 1250, 700},  // over the bottom-right corner
      {2000, 0, 100, 100, 0, 100, 2000, 0},      // wholly outside: nothing to hold
      {0, -300, 100, 100, 100, 0, 0, 0},
  };
  for (const Case& c : cases) {
    CPicture other;
    other.Allocate(c.x, c.y, c.w, c.h);
    other.flags = 7;
    other.number = 12;
    CPicture part;
    part.colourOnly = 1;
    part.PrepareVisiblePart(other, 1280, 720);
    EXPECT_EQ(part.width, c.expectW) << c.x << "," << c.y;
    EXPECT_EQ(part.height, c.expectH) << c.x << "," << c.y;
    EXPECT_EQ(part.x, c.expectX);
    EXPECT_EQ(part.y, c.expectY);
    EXPECT_EQ(part.colourPlane.capacity(), 3 * c.expectW * c.expectH);
    EXPECT_EQ(part.number, 12);
    // Only a colour plane exists, so it is drawn as an opaque rectangle.
    EXPECT_EQ(part.flags, 0);
  }
}

TEST(PictureTest, CutAndPasteOfARectangleRoundTrips) {
  CPicture big = Numbered(6, 5);
  const CPicture original(big);
  const Rect r{1, 2, 4, 5};  // columns 1-3, plane rows 2-4
  CPicture piece;
  piece.Allocate(0, 0, r.Width(), r.Height());
  big.CopyRectTo(piece, r);
  // Row 2, column 1 of the big picture is the piece's first pixel.
  EXPECT_EQ(piece.colourPlane.data()[0], (2 * 6 + 1) * 3);
  EXPECT_EQ(piece.blendFlags.data()[3], 50 + 3 * 6 + 1);
  for (int i = 0; i < big.colourPlane.capacity(); ++i)
    big.colourPlane.data()[i] = 0;
  big.PasteRect(piece, r);
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 6; ++col) {
      const int i = (row * 6 + col) * 3;
      const bool inside = col >= 1 && col < 4 && row >= 2;
      EXPECT_EQ(big.colourPlane.data()[i], inside ? original.colourPlane.data()[i] : 0);
    }
  }
}

TEST(PictureTest, RectanglesBeyondEitherPictureAndMissingPlanesAreSkipped) {
  CPicture big = Numbered(4, 4);
  CPicture colourOnly;
  colourOnly.colourOnly = 1;
  colourOnly.Allocate(0, 0, 3, 3);
  // Reaches two columns and rows past the big picture: only the overlap is copied, and the
  // flag planes the small picture lacks stay missing.
  big.CopyRectTo(colourOnly, {2, 2, 5, 5});
  EXPECT_EQ(colourOnly.colourPlane.data()[0], (2 * 4 + 2) * 3);
  EXPECT_EQ(colourOnly.opaqueFlags.capacity(), 0);
  // Pasted, the colour-only picture (an opaque one, flags 0) makes its pixels opaque and
  // unblended in the big picture's planes; the pixels beside them keep theirs.
  big.PasteRect(colourOnly, {-1, -1, 2, 2});
  EXPECT_EQ(big.colourPlane.data()[0], colourOnly.colourPlane.data()[(1 * 3 + 1) * 3]);
  for (const int i : {0, 1, 4, 5}) {
    EXPECT_EQ(big.opaqueFlags.data()[i], 1) << i;
    EXPECT_EQ(big.blendFlags.data()[i], 0) << i;
    EXPECT_EQ(big.alphaPlane.data()[3 * i + 2], 0) << i;
  }
  EXPECT_EQ(big.opaqueFlags.data()[2], 0);
  EXPECT_EQ(big.blendFlags.data()[2], 52);
  EXPECT_EQ(big.opaqueFlags.data()[8], 0);

  // Cut from an opaque picture, a piece is opaque in every plane it holds.
  CPicture opaque = Numbered(4, 4);
  opaque.flags = 0;
  CPicture piece;
  piece.Allocate(0, 0, 2, 2);
  std::memset(piece.blendFlags.data(), 9, 4);
  opaque.CopyRectTo(piece, {1, 1, 3, 3});
  EXPECT_EQ(piece.colourPlane.data()[0], (1 * 4 + 1) * 3);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(piece.opaqueFlags.data()[i], 1) << i;
    EXPECT_EQ(piece.blendFlags.data()[i], 0) << i;
  }
}

TEST(PictureTest, AllocateAndCopyKeepWhatTheyMust) {
  CPicture p = Numbered(2, 2);
  p.colourOnly = 1;
  ASSERT_TRUE(p.Allocate(5, 6, 3, 1));
  EXPECT_EQ(p.opaqueFlags.capacity(), 4);  // flag and alpha planes as they were
  EXPECT_EQ(p.colourPlane.capacity(), 9);
  EXPECT_EQ(p.rect.AsRect(), (Rect{5, 6, 8, 7}));
  EXPECT_FALSE(p.Allocate(0, 0, -1, 5));
  EXPECT_FALSE(p.Allocate(0, 0, 100000, 100000));
  EXPECT_EQ(p.width, 3);

  PicturePtr source = CPicture::Create();
  source->Allocate(1, 2, 2, 2);
  source->refCount = 5;
  source->drawRect = {1, 1, 2, 2};
  source->alphaCut = 64;
  CPicture copy;
  copy.Assign(*source);
  EXPECT_EQ(copy.refCount, 1);
  EXPECT_EQ(copy.drawRect, Rect{});
  EXPECT_EQ(copy.digitMarkers[0], 0);
  EXPECT_EQ(copy.alphaCut, 64);
  EXPECT_EQ(copy.colourPlane.capacity(), 12);
  const CPicture whole(*source);
  EXPECT_EQ(whole.digitMarkers[0], kDigitCount);
  EXPECT_EQ(whole.refCount, 5);
}

}  // namespace
}  // namespace quill
