/*
 * Tests the choice windows directly, without a running game: the popup, the select-pop and the
 * list handling they share through `CSelectWin`. A popup is given its frame, has it cut into
 * tiles, begins a list, receives items and is then laid out and drawn; beginning a list empties
 * it, so items must come after. Fixtures load lists and layouts from chosen fields and read back
 * saved bytes, which lets the tests compare copies, round trips and damaged saves field by field.
 * In the texts two bytes make one character and 0xFE ends a line.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "script/script_line.h"
#include "support/choice_fixtures.h"
#include "support/picture_fixtures.h"
#include "text/popup_window.h"
#include "text/selectpop_window.h"

namespace quill {
namespace {

// A frame picture cut into tiles of s pixels.
PicturePtr FramePicture(int s) {
  // The pixels are left at their defaults because the layout tests depend on the size alone: 3 × s
  // a side gives tiles of s.
  return test::MakePicture(3 * s, 3 * s, 0, [](int, int) { return test::Pixel{}; });
}

TEST(PopupWindow, TheLayoutHoldsEveryLineOfEveryItem) {
  // Cells of 20 × 24, tiles of 8; each line of an item ends with one 0xFE.
  struct Case {
    const char* what;
    std::vector<std::string> texts;
    int widestLine;  // characters
    int lines;
  };
  const Case cases[] = {
      {"one line each", {"\x82\xA0\x82\xA2\xFE", "\x82\xA0\xFE"}, 2, 2},
      {"a further line longer than the first",
       {"\x82\xA0\x82\xA2\xFE", "\x82\xA0\xFE\x82\xA0\x82\xA2\x82\xA4\xFE"},
       3,
       3},
      {"two items of two lines", {"\x82\xA0\xFE\x82\xA2\xFE", "\x82\xA4\xFE\x82\xA6\xFE"}, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PopupWindow p;
    p.TakeFramePicture(0, FramePicture(8));
    p.CutFrameTiles();
    p.BeginList(1, 100, 50);
    // Loaded after BeginList, which would otherwise clear these items. The multi-line flag is set
    // for the cases with more lines than their two items.
    test::LoadList(p, {.texts = c.texts, .values = {1, 2}, .multiLine = c.lines > 2 ? 1 : 0});
    // The first call returns 2 for two items, even when they hold three or four lines; a repeat on
    // the same list returns -1.
    EXPECT_EQ(p.ComputeLayout(20, 24), 2);
    // With a widest line of three characters the popup is 20 + 60 + 40 = 120 wide, and three lines
    // make it 24 × 3 + 8 = 80 high. Its text then runs from (108, 58) to (188, 130), down to the
    // popup's bottom edge.
    EXPECT_EQ(p.PopupWidth(), 20 + 20 * c.widestLine + 5 * 8);
    EXPECT_EQ(p.PopupHeight(), 24 * c.lines + 8);
    EXPECT_EQ(p.TextRect(), (Rect{108, 58, 108 + 20 + 20 * c.widestLine, 50 + p.PopupHeight()}));
    EXPECT_EQ(p.ComputeLayout(20, 24), -1);
  }
}

TEST(PopupWindow, ABegunListIsPlacedOrCentredAndTakesNothingOfTheListBefore) {
  struct Case {
    int x;
    int y;
    bool centred;
    int placedX;
    int placedY;
  };
  const Case cases[] = {
      {100, 50, false, 100, 50},
      {9999, 9999, true, 0, 0},
      {9999, 50, false, 9999, 50},  // only both operands at 9999 centre it
  };
  for (const Case& c : cases) {
    PopupWindow p;
    // Leaves an old list with a cancel value and a finished layout behind, so the checks below
    // fail if BeginList keeps part of it.
    test::LoadList(p, {.texts = {"\x82\xA0\xFE"}, .values = {1}, .cancelValue = 4});
    test::LoadLayout(p, {.laidOut = 1});
    p.BeginList(2, c.x, c.y);
    EXPECT_EQ(p.Centred(), c.centred) << c.x;
    EXPECT_EQ(std::make_tuple(p.X(), p.Y()), std::make_tuple(c.placedX, c.placedY)) << c.x;
    EXPECT_TRUE(p.PickJumpsToLine());
    EXPECT_TRUE(p.Empty());
    EXPECT_EQ(p.CancelValue(), -1);
    EXPECT_FALSE(p.LaidOut());
  }
}

TEST(PopupWindow, AShowingLaysTheItemsOutALineApartAndCentresACentredPopup) {
  PopupWindow p;
  p.TakeFramePicture(0, FramePicture(8));
  p.CutFrameTiles();
  p.BeginList(1, 9999, 9999);
  test::LoadList(p, {.texts = {"\x82\xA0\x82\xA2\xFE", "\x82\xA0\xFE"}, .values = {1, 2}});
  p.LayOutAndBuild(20, 24, 640, 480);
  EXPECT_EQ(p.ItemPitch(), 24);
  ASSERT_NE(p.PopupPicture(), nullptr);
  const Rect& r = p.TextRect();
  // Two characters of 20 and one spare cell make the text 60 wide, so left is 290 - 8 = 282. Two
  // lines of 24 put the top at 216 - 8 = 208, and the picture starts one tile further out, at
  // (274, 200).
  EXPECT_EQ(r.left, (640 - (20 + 40)) / 2 - 8);
  EXPECT_EQ(r.top, (480 - 2 * 24) / 2 - 8);
  EXPECT_EQ(std::make_tuple(p.PopupPicture()->x, p.PopupPicture()->y),
            std::make_tuple(r.left - 8, r.top - 8));
  // Shown again without a new list: the layout stays where it was.
  const Rect before = p.TextRect();
  // Centring anew on 800 pixels would move left to 362; it must stay at 282.
  p.LayOutAndBuild(20, 24, 800, 600);
  EXPECT_EQ(p.TextRect(), before);
}

TEST(PopupWindow, TheFrameIsCutIntoNineTilesBottomRowFirst) {
  PopupWindow p;
  // A 3 × 3 grid of 4-pixel cells, cell (column, row) coloured 10 × row + column.
  p.TakeFramePicture(0, test::MakePicture(12, 12, 0, [](int column, int row) {
                       test::Pixel px;
                       // The colour names the cell it came from, so a tile cut from the wrong
                       // place shows up as a wrong number.
                       px.colour[0] = static_cast<std::uint8_t>(10 * (row / 4) + column / 4);
                       return px;
                     }));
  p.CutFrameTiles();
  ASSERT_EQ(p.Tiles().size(), 9u);
  EXPECT_EQ(p.TileSize(), 4);
  for (int i = 0; i < 9; ++i) {
    const CPicture& t = *p.Tiles()[static_cast<std::size_t>(i)];
    ASSERT_EQ(t.width, 4);
    ASSERT_EQ(t.height, 4);
    // Tile 0 comes from the bottom left cell and holds 20, tile 4 from the centre with 11, and
    // tile 8 from the top right with 2.
    EXPECT_EQ(t.colourPlane.data()[0], 10 * (2 - i / 3) + i % 3) << i;
  }
  // Taking the frame away and cutting again must leave the nine tiles alone, because the popup
  // remembers that it has cut them.
  p.TakeFramePicture(0, nullptr);
  p.CutFrameTiles();  // once only
  EXPECT_EQ(p.Tiles().size(), 9u);
}

TEST(PopupWindow, FrameTilesGoIntoTheKeptOnesOrComeBackFromThem) {
  PopupWindow p;
  p.TakeFramePicture(0, FramePicture(4));
  p.CutFrameTiles();
  const std::vector<PicturePtr> cut = p.Tiles();
  std::vector<PicturePtr> kept;
  // The direction depends on the popup: while it has tiles it hands them to `kept`, and once they
  // are released it takes them back and empties `kept`.
  p.ExchangeFrameTiles(kept);
  EXPECT_EQ(kept, cut);
  EXPECT_EQ(p.Tiles(), cut);  // the popup keeps its own
  p.ReleasePictures();
  p.ExchangeFrameTiles(kept);
  EXPECT_EQ(p.Tiles(), cut);
  EXPECT_TRUE(kept.empty());
}

const test::ListFields kList = {.texts = {"\x82\xA0\xFE", "\x82\xA2\xFE"},
                                .values = {3, 4},
                                .shown = 1,
                                .useKind = 2,
                                .resultVariable = 6,
                                .sizeValue = 8,
                                .cancelValue = 9,
                                .multiLine = 1};

void FillList(CSelectWin& w) {
  test::LoadList(w, kList);
  // A value announced with no item line after it stays pending as the next value and does not join
  // the list's values. The copies are checked for it and for the hover.
  w.BeginChoice(5);
  w.MoveHover(1);
}

TEST(ChoiceWindows, CopiesCarryTheListAndLayoutButNotTheBuiltPictures) {
  PopupWindow p;
  FillList(p);
  p.TakeFramePicture(7, FramePicture(8));
  p.CutFrameTiles();
  // Loaded before the build, so the picture is made from this known layout and the copy's blob can
  // be compared with the same fields.
  test::LoadLayout(p, {100, 60, {1, 2, 3, 4}, 1, 10, 20, 30, 1});
  p.BuildPicture();
  ASSERT_NE(p.PopupPicture(), nullptr);
  PopupWindow pc;
  pc.CopyFrom(p);
  EXPECT_EQ(pc.FramePicture(), p.FramePicture());
  EXPECT_EQ(pc.FramePictureNumber(), 7);
  EXPECT_EQ(pc.TileSize(), 8);
  EXPECT_TRUE(pc.Tiles().empty());
  EXPECT_EQ(pc.PopupPicture(), nullptr);
  // The copy counts its tiles as cut: they come back from where the parking kept them.
  pc.CutFrameTiles();
  EXPECT_TRUE(pc.Tiles().empty());
  pc.SaveExtra();
  EXPECT_EQ(test::SavedBytes(pc), test::PopupLayoutBlob({100, 60, {1, 2, 3, 4}, 1, 10, 20, 30, 1}));

  SelectpopWindow s;
  FillList(s);
  const PicturePtr row = CPicture::Create();
  s.TakeItemPicture(0, 11, nullptr);
  s.TakeItemPicture(1, 12, row);
  s.BuildListPicture(640, 480, -1, 24);
  ASSERT_NE(s.ListPicture(), nullptr);
  // Loaded after the build, which would otherwise leave its own figures in the layout. The built
  // flag is 1 here but must be 0 in the copy, which has no list picture.
  test::LoadLayout(s, {{0, 13}, {5, 6, 7, 8}, 1, 30, 40, 30, 2});
  SelectpopWindow sc;
  sc.CopyFrom(s);
  EXPECT_EQ(sc.ItemPicture(1), row);
  EXPECT_EQ(std::make_tuple(sc.ItemPictureNumber(0), sc.ItemPictureNumber(1)),
            std::make_tuple(11, 12));
  EXPECT_EQ(sc.ListPicture(), nullptr);
  EXPECT_FALSE(sc.Built());
  sc.SaveExtra();
  EXPECT_EQ(test::SavedBytes(sc),
            test::SelectpopLayoutBlob({{0, 13}, {5, 6, 7, 8}, 0, 30, 40, 30, 2}));

  // The list part is checked through the shared base. The pitch of 30 comes from both loaded
  // layouts, and the next value and hover from FillList.
  for (CSelectWin* w : {static_cast<CSelectWin*>(&pc), static_cast<CSelectWin*>(&sc)}) {
    w->Save();
    EXPECT_EQ(test::SavedBytes(*w), test::ListBlob(kList));
    EXPECT_EQ(std::make_tuple(w->NextValue(), w->Hovered(), w->ItemPitch()),
              std::make_tuple(5, 1, 30));
  }
}

TEST(ChoiceWindows, LayoutBlobsRoundTripAndAShortBlobKeepsTheFieldsItLacks) {
  const test::PopupLayoutFields layout = {100, 60, {1, 2, 3, 4}, 1, 10, 20, 30, 1};
  std::vector<std::uint8_t> b = test::PopupLayoutBlob(layout);
  // Eleven 32-bit fields: width, height, four rectangle edges, the laid-out flag, x, y, pitch and
  // the centred flag.
  ASSERT_EQ(b.size(), 44u);
  PopupWindow pb;
  pb.LoadExtraBlob(b.data(), b.size());
  EXPECT_EQ(std::make_tuple(pb.PopupWidth(), pb.PopupHeight(), pb.LaidOut(), pb.X(), pb.Y(),
                            pb.ItemPitch(), pb.Centred()),
            std::make_tuple(100, 60, true, 10, 20, 30, true));
  EXPECT_EQ(pb.TextRect(), (Rect{1, 2, 3, 4}));
  pb.SaveExtra();
  EXPECT_EQ(test::SavedBytes(pb), b);
  // y occupies bytes 32 to 35 and is whole; the pitch starts at 36 and is cut after two bytes, so
  // it keeps its 0 instead of taking half a value.
  b.resize(38);  // ends inside the pitch
  PopupWindow ps;
  ps.LoadExtraBlob(b.data(), b.size());
  EXPECT_EQ(ps.Y(), 20);
  EXPECT_EQ(ps.ItemPitch(), 0);
  EXPECT_FALSE(ps.Centred());

  const test::SelectpopLayoutFields list = {{1, 2}, {3, 4, 5, 6}, 1, 7, 8, 9, 10};
  b = test::SelectpopLayoutBlob(list);
  SelectpopWindow sb;
  sb.LoadExtraBlob(b.data(), b.size());
  EXPECT_EQ(std::make_tuple(sb.Built(), sb.X(), sb.Y(), sb.ItemPitch(), sb.ItemCount()),
            std::make_tuple(true, 7, 8, 9, 10));
  EXPECT_EQ(sb.ListRect(), (Rect{3, 4, 5, 6}));
  sb.SaveExtra();
  EXPECT_EQ(test::SavedBytes(sb), b);
  // Ten bytes hold the two reserved numbers and half of the next field, so the saved result has
  // those two and defaults for the rest.
  b.resize(10);
  SelectpopWindow ss;
  ss.LoadExtraBlob(b.data(), b.size());
  ss.SaveExtra();
  EXPECT_EQ(test::SavedBytes(ss), test::SelectpopLayoutBlob({.reserved = {1, 2}}));
}

TEST(ChoiceWindows, LoadedLayoutPositionsAreHeldToARangeTheDrawingCanAddTo) {
  // A damaged save's extreme values would overflow the pen as the items are drawn.
  constexpr int kLimit = 1 << 20;
  PopupWindow pb;
  test::LoadLayout(pb, {.textRect = {INT32_MIN, INT32_MAX, -5, 5},
                        .laidOut = INT32_MAX,
                        .x = INT32_MAX,
                        .y = INT32_MIN,
                        .itemPitch = INT32_MAX});
  // Edges are held one by one, and -5 and 5 are inside the range and stay as they were.
  EXPECT_EQ(pb.TextRect(), (Rect{-kLimit, kLimit, -5, 5}));
  EXPECT_EQ(std::make_tuple(pb.X(), pb.Y(), pb.ItemPitch()),
            std::make_tuple(kLimit, -kLimit, kLimit));
  pb.SaveExtra();
  // The laid-out flag is not a position, so its extreme value goes back into the save unchanged.
  EXPECT_EQ(test::SavedBytes(pb), test::PopupLayoutBlob({.textRect = {-kLimit, kLimit, -5, 5},
                                                         .laidOut = INT32_MAX,
                                                         .x = kLimit,
                                                         .y = -kLimit,
                                                         .itemPitch = kLimit}));

  SelectpopWindow sb;
  test::LoadLayout(sb, {.listRect = {INT32_MAX, 4, INT32_MIN, 6},
                        .x = INT32_MIN,
                        .itemPitch = INT32_MIN,
                        .itemCount = INT32_MAX});
  // The extremes give a left edge greater than the right one: holding the edges to the range does
  // not reorder them.
  EXPECT_EQ(sb.ListRect(), (Rect{kLimit, 4, -kLimit, 6}));
  EXPECT_EQ(std::make_tuple(sb.X(), sb.ItemPitch(), sb.ItemCount()),
            std::make_tuple(-kLimit, -kLimit, INT32_MAX));
}

TEST(ChoiceWindows, ALoadedListReplacesTheItemsTheWindowHeld) {
  PopupWindow p;
  FillList(p);
  p.Save();
  const std::vector<std::uint8_t> b = test::SavedBytes(p);
  PopupWindow q;
  // Starts with an item of its own, so a load that appended would leave three items instead of
  // two.
  test::LoadList(q, {.texts = {"\x82\xA4\xFE"}, .values = {1}});
  q.LoadBlob(b.data(), b.size());
  EXPECT_EQ(q.Texts(), p.Texts());
  EXPECT_EQ(q.Values(), p.Values());
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

// A message-text line of one two-byte character, unkeyed.
ScriptLine ItemLine(char first, char second) {
  ScriptLine line;
  // The leading 'S' makes it a message-text line; the two bytes after it form the single
  // character.
  line.SetText(std::string{'S', first, second});
  return line;
}

TEST(CSelectWin, AnnouncedValuesBeginItemsAndTheCancelItemGivesTheCancelValue) {
  CSelectWin w;
  w.BeginChoice(10);
  w.AddChoice(ItemLine('\x82', '\xA0'));
  w.AddChoice(ItemLine('\x82', '\xA2'));  // a further line of the same item
  w.BeginCancelChoice(99);
  w.AddChoice(ItemLine('\x82', '\xA4'));
  w.BeginChoice(20);
  w.AddChoice(ItemLine('\x82', '\xA6'));
  // Four lines make three items, because the second line came with no new value announced and
  // joined the first item. The cancel item takes its place in order like the others.
  ASSERT_EQ(w.Texts().size(), 3u);
  EXPECT_EQ(w.Values(), (std::vector<std::int32_t>{10, 99, 20}));
  EXPECT_TRUE(w.MultiLine());
  EXPECT_EQ(w.CancelValue(), 99);
  EXPECT_EQ(w.ValueAt(2), std::optional<std::int32_t>{20});
  EXPECT_EQ(w.ValueAt(3), std::nullopt);
  // An index below zero or past the last item gives no value, so a hover of -1 can be looked up
  // without a check first.
  EXPECT_EQ(w.ValueAt(-1), std::nullopt);

  // A pick ends the list's use as well as the list; the result variable stays for the next.
  w.UsePicksAs(1);
  w.PickInto(7);
  ASSERT_TRUE(w.PickSetsVariable());
  w.EndPick();
  EXPECT_TRUE(w.Empty());
  EXPECT_FALSE(w.PickSetsVariable() || w.PickJumpsToLine());
  EXPECT_EQ(w.CancelValue(), -1);
  EXPECT_EQ(w.ResultVariable(), 7);
}

TEST(CSelectWin, TheSizeStepAddsTenPerStepToTheFontSizeHeldToTheIntegerRange) {
  struct Case {
    std::int32_t step;
    std::int32_t size;
  };
  // Worked as 24 + 10 × step: 2 gives 44 and -3 gives -6, so a negative size is not raised to
  // zero. -300000000 would give about -3 billion, below the 32-bit minimum, and is held there.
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
    EXPECT_EQ(w.SizeValue(), c.size) << c.step;
  }
}

}  // namespace
}  // namespace quill
