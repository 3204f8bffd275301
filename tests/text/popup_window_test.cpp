#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <tuple>
#include <vector>

#include "support/picture_fixtures.h"
#include "text/popup_window.h"
#include "text/selectpop_window.h"

namespace quill {
namespace {

TEST(PopupWindow, TheLayoutCountsFirstLinesAndGrowsForSeveralLinesOnce) {
  PopupWindow p;
  p.tileSize = 8;
  p.x = 100;
  p.y = 50;
  p.texts = {"\x82\xA0\x82\xA2\xFE", "\x82\xA0\xFE\x82\xA0\x82\xA2\x82\xA4\xFE"};
  p.values = {1, 2};
  p.multiLine = 1;
  EXPECT_EQ(p.ComputeLayout(20, 24), 2);
  EXPECT_EQ(p.popupWidth, 20 + 40 + 5 * 8);  // the widest first line is two characters
  EXPECT_EQ(p.popupHeight, 2 * 24 + 24 + 8);
  EXPECT_EQ(p.textRect, (Rect{108, 58, 108 + 20 + 40, 50 + p.popupHeight}));
  EXPECT_EQ(p.ComputeLayout(20, 24), -1);
}

TEST(PopupWindow, TheFrameIsCutIntoNineTilesBottomRowFirst) {
  PopupWindow p;
  // A 3 × 3 grid of 4-pixel cells, cell (column, row) coloured 10 × row + column.
  p.framePicture = test::MakePicture(12, 12, 0, [](int column, int row) {
    test::Pixel px;
    px.colour[0] = static_cast<std::uint8_t>(10 * (row / 4) + column / 4);
    return px;
  });
  p.CutFrameTiles();
  ASSERT_EQ(p.tiles.size(), 9u);
  EXPECT_EQ(p.tileSize, 4);
  for (int i = 0; i < 9; ++i) {
    const CPicture& t = *p.tiles[static_cast<std::size_t>(i)];
    ASSERT_EQ(t.width, 4);
    ASSERT_EQ(t.height, 4);
    EXPECT_EQ(t.colourPlane.data()[0], 10 * (2 - i / 3) + i % 3) << i;
  }
  p.framePicture.reset();
  p.CutFrameTiles();  // once only
  EXPECT_EQ(p.tiles.size(), 9u);
}

void FillList(CSelectWin& w) {
  w.texts = {"\x82\xA0\xFE", "\x82\xA2\xFE"};
  w.values = {3, 4};
  w.nextValue = 5;
  w.resultVariable = 6;
  w.shown = 1;
  w.hovered = 1;
  w.useKind = 2;
  w.cancelValue = 9;
  w.multiLine = 1;
  w.itemPitch = 30;
}

void FillLayout(PopupWindow& p) {
  p.popupWidth = 100;
  p.popupHeight = 60;
  p.textRect = {1, 2, 3, 4};
  p.laidOut = 1;
  p.x = 10;
  p.y = 20;
  p.centred = 1;
}

TEST(ChoiceWindows, CopiesCarryTheListAndLayoutButNotTheBuiltPictures) {
  PopupWindow p;
  FillList(p);
  p.framePictureNumber = 7;
  p.framePicture = CPicture::Create();
  p.tiles.assign(9, CPicture::Create());
  p.popupPicture = CPicture::Create();
  p.tileSize = 8;
  p.tilesCut = 1;
  FillLayout(p);
  PopupWindow pc;
  pc.CopyFrom(p);
  EXPECT_EQ(pc.framePicture, p.framePicture);
  EXPECT_TRUE(pc.tiles.empty());
  EXPECT_EQ(pc.popupPicture, nullptr);
  EXPECT_EQ(std::tie(pc.framePictureNumber, pc.tileSize, pc.tilesCut, pc.popupWidth, pc.popupHeight,
                     pc.laidOut, pc.x, pc.y, pc.centred),
            std::tie(p.framePictureNumber, p.tileSize, p.tilesCut, p.popupWidth, p.popupHeight,
                     p.laidOut, p.x, p.y, p.centred));
  EXPECT_EQ(pc.textRect, p.textRect);

  SelectpopWindow s;
  FillList(s);
  s.itemPictureNumbers[0] = 11;
  s.itemPictureNumbers[1] = 12;
  s.itemPictures[1] = CPicture::Create();
  s.listRect = {5, 6, 7, 8};
  s.x = 30;
  s.y = 40;
  s.listPicture = CPicture::Create();
  s.built = 1;
  s.itemCount = 2;
  s.reserved[1] = 13;
  SelectpopWindow sc;
  sc.CopyFrom(s);
  EXPECT_EQ(sc.itemPictures[1], s.itemPictures[1]);
  EXPECT_EQ(sc.listPicture, nullptr);
  EXPECT_EQ(sc.built, 0);
  EXPECT_EQ(std::tie(sc.itemPictureNumbers[0], sc.itemPictureNumbers[1], sc.x, sc.y, sc.itemCount,
                     sc.reserved[1]),
            std::tie(s.itemPictureNumbers[0], s.itemPictureNumbers[1], s.x, s.y, s.itemCount,
                     s.reserved[1]));
  EXPECT_EQ(sc.listRect, s.listRect);

  for (const CSelectWin* w :
       {static_cast<const CSelectWin*>(&pc), static_cast<const CSelectWin*>(&sc)}) {
    EXPECT_EQ(w->texts, p.texts);
    EXPECT_EQ(w->values, p.values);
    EXPECT_EQ(std::tie(w->nextValue, w->resultVariable, w->shown, w->hovered, w->useKind,
                       w->cancelValue, w->multiLine, w->itemPitch),
              std::tie(p.nextValue, p.resultVariable, p.shown, p.hovered, p.useKind, p.cancelValue,
                       p.multiLine, p.itemPitch));
  }
}

// The layout blob as bytes, cut to n bytes.
template <typename Window>
std::vector<std::uint8_t> ExtraBlob(Window& w, std::size_t n) {
  w.SaveExtra();
  std::vector<std::uint8_t> b(w.Buffer().data(), w.Buffer().data() + w.BytesWritten());
  b.resize(std::min(n, b.size()));
  return b;
}

TEST(ChoiceWindows, LayoutBlobsRoundTripAndAShortBlobKeepsTheFieldsItLacks) {
  PopupWindow p;
  FillLayout(p);
  p.itemPitch = 30;
  std::vector<std::uint8_t> b = ExtraBlob(p, 44);
  ASSERT_EQ(b.size(), 44u);
  PopupWindow pb;
  pb.LoadExtraBlob(b.data(), b.size());
  EXPECT_EQ(
      std::tie(pb.popupWidth, pb.popupHeight, pb.laidOut, pb.x, pb.y, pb.itemPitch, pb.centred),
      std::tie(p.popupWidth, p.popupHeight, p.laidOut, p.x, p.y, p.itemPitch, p.centred));
  EXPECT_EQ(pb.textRect, p.textRect);
  b = ExtraBlob(p, 38);  // ends inside the pitch
  PopupWindow ps;
  ps.LoadExtraBlob(b.data(), b.size());
  EXPECT_EQ(ps.y, 20);
  EXPECT_EQ(ps.itemPitch, 0);
  EXPECT_EQ(ps.centred, 0);

  SelectpopWindow s;
  s.reserved[0] = 1;
  s.reserved[1] = 2;
  s.listRect = {3, 4, 5, 6};
  s.built = 1;
  s.x = 7;
  s.y = 8;
  s.itemPitch = 9;
  s.itemCount = 10;
  b = ExtraBlob(s, 44);
  SelectpopWindow sb;
  sb.LoadExtraBlob(b.data(), b.size());
  EXPECT_EQ(
      std::tie(sb.reserved[0], sb.reserved[1], sb.built, sb.x, sb.y, sb.itemPitch, sb.itemCount),
      std::tie(s.reserved[0], s.reserved[1], s.built, s.x, s.y, s.itemPitch, s.itemCount));
  EXPECT_EQ(sb.listRect, s.listRect);
  b = ExtraBlob(s, 10);
  SelectpopWindow ss;
  ss.LoadExtraBlob(b.data(), b.size());
  EXPECT_EQ(ss.reserved[1], 2);
  EXPECT_EQ(ss.listRect, Rect{});
}

TEST(ChoiceWindows, LoadedLayoutPositionsAreHeldToARangeTheDrawingCanAddTo) {
  // A damaged save's extreme values would overflow the pen as the items are drawn.
  constexpr int kLimit = 1 << 20;
  PopupWindow p;
  p.textRect = {INT32_MIN, INT32_MAX, -5, 5};
  p.x = INT32_MAX;
  p.y = INT32_MIN;
  p.itemPitch = INT32_MAX;
  p.laidOut = INT32_MAX;
  std::vector<std::uint8_t> b = ExtraBlob(p, 44);
  PopupWindow pb;
  pb.LoadExtraBlob(b.data(), b.size());
  EXPECT_EQ(pb.textRect, (Rect{-kLimit, kLimit, -5, 5}));
  EXPECT_EQ(std::tie(pb.x, pb.y, pb.itemPitch, pb.laidOut),
            std::make_tuple(kLimit, -kLimit, kLimit, INT32_MAX));

  SelectpopWindow s;
  s.listRect = {INT32_MAX, 4, INT32_MIN, 6};
  s.x = INT32_MIN;
  s.itemPitch = INT32_MIN;
  s.itemCount = INT32_MAX;
  b = ExtraBlob(s, 44);
  SelectpopWindow sb;
  sb.LoadExtraBlob(b.data(), b.size());
  EXPECT_EQ(sb.listRect, (Rect{kLimit, 4, -kLimit, 6}));
  EXPECT_EQ(std::tie(sb.x, sb.itemPitch, sb.itemCount),
            std::make_tuple(-kLimit, -kLimit, INT32_MAX));
}

TEST(ChoiceWindows, ALoadedListReplacesTheItemsTheWindowHeld) {
  PopupWindow p;
  FillList(p);
  p.Save();
  std::vector<std::uint8_t> b(p.Buffer().data(), p.Buffer().data() + p.BytesWritten());
  PopupWindow q;
  q.texts = {"\x82\xA4\xFE"};
  q.values = {1};
  q.LoadBlob(b.data(), b.size());
  EXPECT_EQ(q.texts, p.texts);
  EXPECT_EQ(q.values, p.values);
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

TEST(CSelectWin, TheSizeStepAddsTenPerStepToTheFontSizeHeldToTheIntegerRange) {
  struct Case {
    std::int32_t step;
    std::int32_t size;
  };
  const Case cases[] = {
      {0, 24},
      {2, 44},
      {-3, -6},
      {9999, 24},  // the font height itself
      {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()},
      {-300000000, std::numeric_limits<std::int32_t>::min()}};
  for (const Case& c : cases) {
    CSelectWin w;
    w.TakeSizeStep(24, c.step);
    EXPECT_EQ(w.sizeValue, c.size) << c.step;
  }
}

}  // namespace
}  // namespace quill
