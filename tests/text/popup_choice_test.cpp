/*
 * Runs short scripts in a simulated game and checks popup and select-pop choice lists from their
 * layout and pixels to the pick that closes them. `List` wraps items and a show command into a
 * script, `Options` supplies settings and pictures, and `Game` steps the script until it waits on
 * a choice or sets $2. The tests then read window state, choice regions and back-buffer pixels,
 * send mouse or key messages, and look at the script's variables. In scripts built by `List`, $2
 * turns 1 once the show command has been passed, so $2 at 0 means the list still holds the script.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/picture_writer.h"
#include "platform/messages.h"
#include "support/kit_game.h"
#include "support/script_game.h"

namespace quill {
namespace {

using namespace platform;

// Picture numbers that tie two halves of Options together: the "P:", "S:" and "US:" keys name them
// and the picture list supplies them. Pixel checks tell the pictures apart by colour: 0x00C800 for
// the frame, 0xFF0000 for the highlighted row, 0x0000FF for a normal row.
constexpr int kFrame = 1;
constexpr int kHighlightRow = 2;
constexpr int kNormalRow = 3;

// A w × h picture of one opaque colour (red, green, blue).
std::vector<std::uint8_t> Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return test::AlphaPicture(w, h, r, g, b);
}

// A 24-point window text, a 48 × 48 frame (16-pixel tiles) and rows of 200 × 30: red for the
// highlighted row, blue for the others.
test::ScriptGameOptions Options() {
  test::ScriptGameOptions o;
  // Many expected numbers hang on "F:". Its 24 is the line height, and a list's size value is
  // worked out from it as 24 + 10 × step.
  o.keys = {{"F:", 24},
            {"N:", 1},
            {"X:", 0},
            {"Y:", 6},
            {"AL:", 100},
            {"AT:", 20},
            {"AR:", 1180},
            {"AB:", 710},
            {"M:", 20},
            {"P:", kFrame},
            {"S:", kHighlightRow},
            {"US:", kNormalRow}};
  // The frame is cut three by three, so its 48 pixels give the 16-pixel tile that the expected
  // coordinates contain. Changing its size moves the popup's text and centring.
  o.pictures = {{0, Solid(4, 4, 0, 0, 0)},
                {kFrame, Solid(48, 48, 0, 200, 0)},
                {kHighlightRow, Solid(200, 30, 255, 0, 0)},
                {kNormalRow, Solid(200, 30, 0, 0, 255)}};
  return o;
}

// The list given by its begin line and item lines, shown by `show`; $2 marks the line after it.
std::string List(const std::string& begin, const std::string& items, const std::string& show) {
  // The closing Wait and GotoLine loop keeps the script alive after the list, so a test can go on
  // stepping without the script reaching its end.
  return begin + "\n" + items + show + "\nSetVar $2 1\n@end\nWait 1000\nGotoLine @end\n";
}

// Values 10, 20 and 30 differ from the digit keys 1 to 3, so a test can tell a picked value from
// an index. The second item has two characters and sets the widest line.
const char kThreeItems[] =
    "BeginPopupChoice 10\n? 一\nBeginPopupChoice 20\n? 二二\nBeginPopupChoice 30\n? 三\n";

// One running script game, already stepped to the point where the list waits or the script has
// gone past it. The constructor asserts nothing, so tests check the mode themselves.
struct Game {
  explicit Game(const std::string& script, bool fastForward = false,
                test::ScriptGameOptions options = Options())
      : g({{0, script}}, std::move(options)) {
    if (fastForward) {
      // The fast-forward has to begin ahead of the stepping loop, or the script would reach its
      // choice at normal pace and there would be nothing to end or keep.
      g.Engine().fastForward.StartToChoice();
    }
    // Stops at the choice or, for a list that shows nothing, when $2 is set. The cap of 200 steps
    // of 16 makes a script that does neither fail its test's checks instead of hanging the run.
    for (int i = 0; i < 200 && g.Engine().Mode() != ModeChoice && g.Engine().GetVariable(2) == 0;
         ++i)
      g.game.Step(16);
  }
  // Queues one message and runs two steps. The tests expect a pick's variable and the cleared
  // screen right after this; script lines that follow the pick are given further steps.
  void Send(Message m) {
    g.game.Platform().window.Input(m);
    g.game.Step(16);
    g.game.Step(16);
  }
  // Sends just the button release, which is what the lists take as a click. No mouse move goes
  // with it, so the hover need not follow.
  void Click(int x, int y) { Send({WM_LBUTTONUP, 0, MakeLParam(x, y)}); }
  void Move(int x, int y) { Send({WM_MOUSEMOVE, 0, MakeLParam(x, y)}); }
  MainExecutive& E() { return g.Engine(); }
  int Var(int n) { return g.Engine().GetVariable(n); }
  // Display-list entries of the built pictures.
  int ChoiceSprites() {
    int n = 0;
    // A sprite counts when it has picture number 9999 and no owner as well. The tests expect 1
    // while a list is up and 0 after its pick; a 2 would mean a rebuilt picture was added beside
    // the old one.
    for (const auto& [layer, r] : E().draw.Sprites())
      n += r.pictureNumber == 9999 && r.owner == kNoOwner;
    return n;
  }
  // Back-buffer pixel (x, y from the top) as 0x00RRGGBB.
  std::uint32_t Pixel(int x, int y) {
    const CDraw& d = E().draw;
    // Rows are stored bottom first, three bytes a pixel in blue, green, red order. With a 1280 ×
    // 720 buffer, (5, 5) is in stored row 714, at byte (714 × 1280 + 5) × 3 = 2741775. Nothing
    // checks the range, so x and y must lie inside the buffer.
    const std::uint8_t* p = d.Bits() + ((d.Height() - 1 - y) * d.Width() + x) * 3;
    return (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
  }
  test::ScriptGame g;
};

TEST(PopupChoice, TheLayoutIsPlacedOrCentredByItsOperands) {
  // Character cell 23 × 24, tiles 16: the widest line is two characters (46 pixels).
  struct Case {
    const char* begin;
    int items;  // the first 1, 2 or 3 of kThreeItems
    Rect text;
    int x, y, size;
  };
  // Placed at 100, 50, the text starts one tile in, at 116, 66, and is one cell wider than its
  // widest line: 46 + 23 = 69, so it ends at 185. Centred with two items, left is (1280 - 69) / 2
  // - 16 = 589 and top (720 - 48) / 2 - 16 = 320, with X and Y one tile further out at 573, 304. A
  // single 9999 is an ordinary position: 9999 + 16 = 10015.
  const Case cases[] = {
      {"BeginPopupList 100 50 9999", 2, {116, 66, 185, 114}, 100, 50, 24},
      {"BeginPopupList 9999 0 2", 2, {10015, 16, 10084, 64}, 9999, 0, 44},
      // A step from a damaged script is held to the integer range.
      {"BeginPopupList 100 50 1060251407", 2, {116, 66, 185, 114}, 100, 50, 2147483647},
      {"BeginPopupList 100 50 -1060251407", 2, {116, 66, 185, 114}, 100, 50, -2147483647 - 1},
      {"BeginPopupList 9999 9999 0", 1, {601, 332, 647, 356}, 585, 316, 24},
      {"BeginPopupList 9999 9999 0", 2, {589, 320, 658, 368}, 573, 304, 24},
      {"BeginPopupList 9999 9999 0", 3, {589, 308, 658, 380}, 573, 292, 24},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.begin) + " with " + std::to_string(k.items));
    std::string items = kThreeItems;
    // Each pass cuts the last item off the text. For one item it runs twice, dropping 三 and then
    // 二二; for three it does not run.
    for (int cut = 3; cut > k.items; --cut)
      items.resize(items.rfind("BeginPopupChoice"));
    Game c(List(k.begin, items, "ShowPopup $1 -1"));
    ASSERT_EQ(c.E().Mode(), ModeChoice);
    const PopupWindow& p = c.E().textWin.Choices().popupWin;
    EXPECT_EQ(p.TextRect(), k.text);
    EXPECT_EQ(p.X(), k.x);
    EXPECT_EQ(p.Y(), k.y);
    // A step of 2 gives 24 + 10 × 2 = 44, while 9999 gives the plain 24. Ten times 1060251407 does
    // not fit 32 bits; wrapped, it would come out as an ordinary-looking positive size, so the
    // limit itself is expected.
    EXPECT_EQ(p.SizeValue(), k.size);
    ASSERT_NE(p.PopupPicture(), nullptr);
    EXPECT_EQ(p.PopupPicture()->x, k.x);
    // Every item lies inside the frame picture, below its top edge.
    EXPECT_GE(p.TextRect().top, p.PopupPicture()->y + p.TileSize());
    EXPECT_LE(p.TextRect().bottom, p.PopupPicture()->y + p.PopupPicture()->height);
    EXPECT_EQ(c.E().choiceList.Sprite().picture, p.PopupPicture());
    EXPECT_EQ(c.E().choiceList.Sprite().layer, c.E().draw.TopLayer());
    EXPECT_EQ(c.ChoiceSprites(), 1);
    // One region per item, not per line. This is asserted so that indexing the first region below
    // cannot run off an empty vector.
    ASSERT_EQ(c.E().textWin.Choices().choiceRegions.rects.size(),
              static_cast<std::size_t>(k.items));
    EXPECT_EQ(c.E().textWin.Choices().choiceRegions.rects[0].left, k.text.left);
    EXPECT_EQ(c.E().textWin.Choices().choiceRegions.rects[0].top, k.text.top);
  }
}

TEST(PopupChoice, AFurtherLineJoinsItsItemAndMakesThePopupALineTaller) {
  Game c(List("BeginPopupList 100 50 9999",
              "BeginPopupChoice 1\n? 上の行\n? 下\nBeginPopupChoice 2\n? 次\n", "ShowPopup $1 -1"));
  const PopupWindow& p = c.E().textWin.Choices().popupWin;
  ASSERT_EQ(p.Texts().size(), 2u);
  // Three lines of 24 plus one tile of 16 make 88, although the list has two items: the height
  // follows lines.
  EXPECT_EQ(p.PopupHeight(), 3 * 24 + 16);
  const std::vector<Rect>& r = c.E().textWin.Choices().choiceRegions.rects;
  ASSERT_EQ(r.size(), 2u);
  // The region takes in both lines of the item, 2 × 24 = 48 high, and three characters at 24
  // pixels each, 72 wide, so it ends at (188, 114).
  EXPECT_EQ(r[0], (Rect{116, 66, 116 + 3 * 24, 66 + 2 * 24}));
  // Items must not overlap, or one click could fall into two regions.
  EXPECT_GE(r[1].top, r[0].bottom);
  EXPECT_EQ(r[1].left, 116);
}

// Items of several lines, a further line longer than the first: every line lies on the list's
// picture, on its item's row, and the pick takes all of it off the screen.
TEST(ChoiceLines, EveryLineOfEveryItemIsDrawnOnTheListsPictureAndThePickLeavesNothing) {
  struct Case {
    const char* what;
    std::string script;
    std::vector<std::uint32_t> pictureColours;  // the frame or the rows
  };
  const Case cases[] = {
      {"popup",
       List("BeginPopupList 100 50 9999",
            "BeginPopupChoice 10\n? 上\n? 下の長い行です\nBeginPopupChoice 20\n? 次\n? 二行目\n"
            "BeginPopupChoice 30\n? 終\n? わり\n",
            "ShowPopup $1 -1"),
       {0x00C800u}},
      {"select-pop",
       List("BeginSelectpopList 5 5 9999",
            "BeginSelectpopChoice 10\n? 一\n? 二行目の文\nBeginSelectpopChoice 20\n? 二\n"
            "BeginSelectpopChoice 30\n? 三\n",
            "ShowSelectpop $1 -1"),
       {0x0000FFu, 0xFF0000u}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Game c(k.script);
    ASSERT_EQ(c.E().Mode(), ModeChoice);
    // The point (5, 5) lies off both lists, the popup starting at (100, 50) and the select-pop
    // being centred, so it gives the background colour to compare with.
    const std::uint32_t scene = c.Pixel(5, 5);
    const PicturePtr picture = c.E().choiceList.Sprite().picture;
    ASSERT_NE(picture, nullptr);
    const Rect frame{picture->x, picture->y, picture->x + picture->width,
                     picture->y + picture->height};
    const WindowSurface& presented = c.g.game.Platform().window.Surface();
    int inside = 0, outside = 0, unshown = 0;
    for (int y = 0; y < 720; ++y) {
      for (int x = 0; x < 1280; ++x) {
        const std::uint32_t px = c.Pixel(x, y);
        // Skipping the scene and the picture's own colours leaves the text, blended edge pixels
        // included. Those pixels are counted by whether they fall on the list's picture and
        // whether the window shows the same colour.
        if (px == scene || std::count(k.pictureColours.begin(), k.pictureColours.end(), px) != 0)
          continue;
        const bool in = x >= frame.left && x < frame.right && y >= frame.top && y < frame.bottom;
        (in ? inside : outside) += 1;
        unshown += presented.PixelAt(x, y) != px;
      }
    }
    // Without this floor the two zero counts below would also pass if no text had been drawn.
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(unshown, 0);
    // The first item's second line, a line under its first, is part of that item.
    const Rect first = c.E().textWin.Choices().choiceRegions.rects[0];
    // Aims at the middle of the second text line: one line of 24 down and half a line, 12,
    // further. The popup's text also starts a 16-pixel tile below its picture's top, hence 50 + 16
    // + 24 + 12 = 102 there; the select-pop has no such tile.
    c.Click(first.left + 10, frame.top + (k.what[0] == 'p' ? 16 : 0) + 24 + 12);
    EXPECT_EQ(c.Var(1), 10);
    ASSERT_EQ(c.E().Mode(), ModeNormal);
    // Nothing of the list stays in the back buffer, nor on the frame presented from it (where
    // the scene was never presented the frame is still black).
    int left = 0;
    for (int y = 0; y < 720; ++y) {
      for (int x = 0; x < 1280; ++x) {
        const std::uint32_t shown = presented.PixelAt(x, y);
        left += c.Pixel(x, y) != scene || (shown != scene && shown != 0);
      }
    }
    EXPECT_EQ(left, 0);
  }
}

TEST(PopupChoice, ClicksAndDigitsPickAndTakeThePopupOff) {
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "key" : "click");
    Game c(List("BeginPopupList 100 50 9999", kThreeItems, "ShowPopup $1 -1"));
    const Rect r = c.E().textWin.Choices().choiceRegions.rects[1];
    // Eight pixels left of the text is the middle of the frame's 16-pixel left tile, where no
    // glyph is drawn. The same point is read again after the pick to see the frame gone.
    const std::uint32_t before = c.Pixel(r.left - 8, r.top);
    if (byKey)
      c.Send({WM_KEYDOWN, '2', 0});
    else
      c.Click(r.left + 2, r.top + 2);
    EXPECT_EQ(c.Var(1), 20);
    EXPECT_EQ(c.E().Mode(), ModeNormal);
    EXPECT_FALSE(c.E().choiceList.IsOpen());
    EXPECT_EQ(c.ChoiceSprites(), 0);
    EXPECT_EQ(c.E().choiceList.Sprite().picture, nullptr);
    EXPECT_FALSE(c.E().textWin.Choices().popupWin.LaidOut());
    EXPECT_EQ(before, 0x00C800u);  // the frame was there
    EXPECT_NE(c.Pixel(r.left - 8, r.top), 0x00C800u);
    // The pick has already set $1; these steps let the script run on to the line that sets $2.
    c.g.game.Step(16);
    c.g.game.Step(16);
    EXPECT_EQ(c.Var(2), 1);
  }
}

TEST(PopupChoice, AClickOutsideTheItemsLeavesTheListWaiting) {
  Game c(List("BeginPopupList 100 50 9999", kThreeItems, "ShowPopup $1 -1"));
  c.Click(900, 600);
  c.Send({WM_KEYDOWN, VK_RETURN, 0});
  for (int i = 0; i < 5; ++i)
    c.g.game.Step(16);
  EXPECT_EQ(c.E().Mode(), ModeChoice);
  // $2 still at 0 shows that neither the click at a far point nor Enter let the script past the
  // show command.
  EXPECT_EQ(c.Var(2), 0);
  EXPECT_EQ(c.ChoiceSprites(), 1);
}

// The cancel value is taken on a right click, and the cancel item gives it when picked.
TEST(PopupChoice, TheCancelValueIsTakenOnARightClickAndByTheCancelItem) {
  struct Case {
    const char* what;
    std::string script;
    int var1, var3;
  };
  // In the jump list a pick goes to a label instead of setting $1, so $1 stays 0. The GotoLine
  // after @a keeps that branch from falling into @b and storing 2 for the wrong pick.
  const Case cases[] = {
      {"value list",
       List("BeginPopupList 100 50 9999",
            std::string(kThreeItems) + "BeginPopupCancelChoice 77\n? 取消\n", "ShowPopup $1 -1"),
       77, 0},
      {"jump list",
       "BeginPopupListJump 100 50 9999\nBeginPopupChoiceJump @a\n? 一\n"
       "BeginPopupCancelChoiceJump @b\n? 取消\nShowPopupJump -1\n@a\nSetVar $3 1\n"
       "GotoLine @end\n@b\nSetVar $3 2\n@end\nWait 1000\nGotoLine @end\n",
       0, 2},
  };
  enum class Way { kRightClick, kClickOnTheItem, kDigitKey };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    for (const Way way : {Way::kRightClick, Way::kClickOnTheItem, Way::kDigitKey}) {
      SCOPED_TRACE(static_cast<int>(way));
      // A pick ends the list, so each way needs a new game.
      Game c(k.script);
      ASSERT_EQ(c.E().Mode(), ModeChoice);
      const std::vector<Rect>& items = c.E().textWin.Choices().choiceRegions.rects;
      // The cancel item was added last, so it is the last region and its digit equals the item
      // count: 4 in the value list, 2 in the jump list.
      const Rect cancel = items.back();
      // The right click lands at (5, 5), off the items, so the cancel value cannot come from a hit
      // on its row.
      if (way == Way::kRightClick)
        c.Send({WM_RBUTTONUP, 0, MakeLParam(5, 5)});
      else if (way == Way::kClickOnTheItem)
        c.Click(cancel.left + 2, cancel.top + 2);
      else
        c.Send({WM_KEYDOWN, static_cast<WParam>('0' + items.size()), 0});
      // Needed by the jump list, whose $3 is set by script lines that run after the jump.
      for (int i = 0; i < 5; ++i)
        c.g.game.Step(16);
      EXPECT_EQ(c.Var(1), k.var1);
      EXPECT_EQ(c.Var(3), k.var3);
      EXPECT_EQ(c.E().Mode(), ModeNormal);
      EXPECT_EQ(c.ChoiceSprites(), 0);
    }
  }
  // Without a cancel value the right click is the ordinary one and the list stays.
  Game c(List("BeginPopupList 100 50 9999", kThreeItems, "ShowPopup $1 -1"));
  c.Send({WM_RBUTTONUP, 0, MakeLParam(5, 5)});
  EXPECT_EQ(c.E().Mode(), ModeChoice);
  EXPECT_EQ(c.ChoiceSprites(), 1);
}

TEST(PopupChoice, ShowCommandsEndAFastForwardToTheChoiceButTheJumpListsOneKeepsIt) {
  // The first three cases share this list text, so a difference between them comes from the show
  // command alone.
  const std::string popup = std::string("BeginPopupList 100 50 9999\n") + kThreeItems;
  struct Case {
    std::string script;
    bool keeps;
  };
  const Case cases[] = {
      {List(popup, "", "ShowPopup $1 -1"), false},
      {List(popup, "", "ShowPopupVar $1"), false},
      {List(popup, "", "ShowPopupJump -1"), true},
      {List("BeginSelectpopList 0 0 0\nBeginSelectpopChoice 1\n? 一\n", "", "ShowSelectpop $1 -1"),
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.script);
    Game c(k.script, true);
    ASSERT_EQ(c.E().Mode(), ModeChoice);
    // Both flags are checked against one expectation: a kept fast-forward has each at 1, and an
    // ended one has ReadAll back at 0.
    EXPECT_EQ(c.E().fastForward.SkipToChoice() == 1, k.keeps);
    EXPECT_EQ(c.E().fastForward.ReadAll(), k.keeps ? 1 : 0);
    EXPECT_EQ(c.ChoiceSprites(), 1);
  }
}

TEST(PopupChoice, TheSecondOperandOfTheExtendedItemIsDropped) {
  Game c(List("BeginPopupListEx 100 50 9999 1",
              "SetVar $5 8\nBeginPopupChoiceEx 10 $5\n? 一\nBeginPopupChoiceEx 20 3\n? 二\n",
              "ShowPopupVar $1"));
  ASSERT_EQ(c.E().Mode(), ModeChoice);
  // The second operands, 8 by way of $5 and a literal 3, appear nowhere in the values, so the
  // variable and the literal form are both covered.
  EXPECT_EQ(c.E().textWin.Choices().popupWin.Values(), (std::vector<std::int32_t>{10, 20}));
  EXPECT_EQ(c.E().textWin.Choices().highlight.Index(), 1);
}

TEST(PopupChoice, ListsWithoutItemsShowNothingAndTheScriptGoesOn) {
  for (const char* script :
       {"BeginPopupList 9999 9999 0\nShowPopup $1 -1", "BeginPopupList 100 50 0\nShowPopup $1 -1",
        "BeginSelectpopList 0 0 0\nShowSelectpop $1 -1"}) {
    SCOPED_TRACE(script);
    // The show command is already in the begin text, so the other parts are empty. With no choice
    // to wait on, the stepping loop ends through $2.
    Game c(List(script, "", "") + "\n");
    EXPECT_EQ(c.E().Mode(), ModeNormal);
    EXPECT_FALSE(c.E().choiceList.IsOpen());
    EXPECT_EQ(c.ChoiceSprites(), 0);
    EXPECT_EQ(c.Var(2), 1);
  }
}

const char kSelectpop[] =
    "BeginSelectpopList 5 5 9999\nBeginSelectpopChoice 10\n? 一\nBeginSelectpopChoice 20\n"
    "? 二\nBeginSelectpopChoice 30\n? 三\n";

TEST(SelectpopChoice, ItIsCentredAboveTheMiddleWithItsItemsOnTheRows) {
  Game c(List(kSelectpop, "", "ShowSelectpop $1 -1"));
  ASSERT_EQ(c.E().Mode(), ModeChoice);
  const SelectpopWindow& s = c.E().textWin.Choices().selectpopWin;
  // x = (1280 - 200) / 2; y = (720 - 3 × 40) / 2 - 80, whatever the operands.
  EXPECT_EQ(s.ListRect(), (Rect{540, 220, 740, 340}));
  EXPECT_EQ(c.ChoiceSprites(), 1);
  const std::vector<Rect>& r = c.E().textWin.Choices().choiceRegions.rects;
  ASSERT_EQ(r.size(), 3u);
  for (int j = 0; j < 3; ++j) {
    SCOPED_TRACE(j);
    // Rows are 30 high at a pitch of 40, so the three lie at 220, 260 and 300. The list's bottom
    // of 340 includes the gap under the last one.
    const Rect row{540, 220 + 40 * j, 740, 250 + 40 * j};
    EXPECT_EQ(r[static_cast<std::size_t>(j)], row);
    // Each region covers a drawn row; the ten rows below it are the gap.
    EXPECT_EQ(c.Pixel(row.left + 2, row.top), 0x0000FFu);
    EXPECT_EQ(c.Pixel(row.left + 2, row.bottom - 1), 0x0000FFu);
    EXPECT_NE(c.Pixel(row.left + 2, row.bottom + 1), 0x0000FFu);
  }
}

// A frame and rows with no transparent pixel, in each form a game may store them: the masked
// own format, the own format's plain rectangle and an RGB PNG. The decoders keep only their
// colour; the builders must still draw every pixel.
TEST(PopupChoice, FramesAndRowsWithoutTransparencyShowInEveryPictureForm) {
  using Encode = std::vector<std::uint8_t> (*)(const kit::RgbaImage&);
  // Each form is a plain function from image to stored bytes; the lambdas capture nothing and so
  // convert to the pointer type.
  const std::pair<const char*, Encode> forms[] = {
      {"masked",
       [](const kit::RgbaImage& i) {
         return kit::WriteOwnFormatItem(i, kit::OwnFormatKind::kMasked);
       }},
      {"plain",
       [](const kit::RgbaImage& i) {
         return kit::WriteOwnFormatItem(i, kit::OwnFormatKind::kOpaque);
       }},
      {"rgb png",
       [](const kit::RgbaImage& i) { return kit::WrapPngItem(kit::WritePng(i, false)); }},
  };
  for (const auto& form : forms) {
    SCOPED_TRACE(form.first);
    // clang 14 cannot capture a structured binding.
    const Encode encode = form.second;
    // Unlike the file-level Solid, this one stores the picture through the form under test, with
    // alpha 255 in each pixel.
    auto solid = [&](int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
      kit::RgbaImage image{w, h, {}};
      for (int i = 0; i < w * h; ++i)
        image.rgba.insert(image.rgba.end(), {r, g, b, 255});
      return encode(image);
    };
    test::ScriptGameOptions o = Options();
    o.pictures = {{0, Solid(4, 4, 0, 0, 0)},
                  {kFrame, solid(48, 48, 0, 200, 0)},
                  {kHighlightRow, solid(200, 30, 255, 0, 0)},
                  {kNormalRow, solid(200, 30, 0, 0, 255)}};
    Game popup(List("BeginPopupList 100 50 9999", kThreeItems, "ShowPopup $1 -1"), false, o);
    ASSERT_EQ(popup.E().Mode(), ModeChoice);
    // The frame's corners, its edge and the middle beside the text.
    for (const auto& [x, y] : {std::pair{101, 51}, {102, 80}, {170, 51}, {108, 100}})
      EXPECT_EQ(popup.Pixel(x, y), 0x00C800u) << x << "," << y;
    Game list(List(kSelectpop, "", "ShowSelectpop $1 -1"), false, o);
    ASSERT_EQ(list.E().Mode(), ModeChoice);
    // The rows at (540, 220), (540, 260), (540, 300), each 200 × 30.
    for (const int top : {220, 260, 300}) {
      EXPECT_EQ(list.Pixel(542, top), 0x0000FFu) << top;
      // Two pixels in from the right edge at 740 and on the last of the 30 lines; together with
      // the check above it spans the row from corner to opposite corner.
      EXPECT_EQ(list.Pixel(738, top + 29), 0x0000FFu) << top;
    }
  }
}

TEST(SelectpopChoice, TheHoveredRowIsRebuiltHighlightedOnlyWhenItChanges) {
  Game c(List(kSelectpop, "", "ShowSelectpop $1 -1"));
  const std::vector<Rect> r = c.E().textWin.Choices().choiceRegions.rects;
  c.Move(r[1].left + 2, r[1].top + 2);
  EXPECT_EQ(c.E().textWin.Choices().selectpopWin.Hovered(), 1);
  EXPECT_EQ(c.Pixel(r[1].left + 2, r[1].top + 1), 0xFF0000u);
  EXPECT_EQ(c.Pixel(r[0].left + 2, r[0].top + 1), 0x0000FFu);
  // Held for comparison by identity: a move inside the same row must leave this very picture on
  // the sprite, not an equal new one.
  const PicturePtr shown = c.E().choiceList.Sprite().picture;
  EXPECT_EQ(shown, c.E().textWin.Choices().selectpopWin.ListPicture());
  c.Move(r[1].left + 3, r[1].top + 3);
  EXPECT_EQ(c.E().choiceList.Sprite().picture, shown);
  // Leaving the rows counts as a change too. The hover falls to -1 and the second row is drawn in
  // blue again.
  c.Move(5, 5);
  EXPECT_EQ(c.E().textWin.Choices().selectpopWin.Hovered(), -1);
  EXPECT_EQ(c.Pixel(r[1].left + 2, r[1].top + 1), 0x0000FFu);
  EXPECT_EQ(c.ChoiceSprites(), 1);
  c.Click(r[2].left + 2, r[2].top + 2);
  EXPECT_EQ(c.Var(1), 30);
  EXPECT_EQ(c.ChoiceSprites(), 0);
  EXPECT_FALSE(c.E().textWin.Choices().selectpopWin.Built());
}

TEST(SelectpopChoice, MissingRowPicturesLeaveAListThatDigitsStillPick) {
  test::ScriptGameOptions o = Options();
  // Picture 40 is not among the supplied ones, so the list is shown without either row picture.
  for (auto& [key, value] : o.keys) {
    if (key == "S:" || key == "US:")
      value = 40;  // no such picture
  }
  Game c(List(kSelectpop, "", "ShowSelectpop $1 -1"), false, o);
  ASSERT_EQ(c.E().Mode(), ModeChoice);
  // The point would be on the third row, so the hover path runs without row pictures before the
  // digit is tried.
  c.Move(640, 300);
  c.Send({WM_KEYDOWN, '3', 0});
  EXPECT_EQ(c.Var(1), 30);
  EXPECT_EQ(c.ChoiceSprites(), 0);
  EXPECT_TRUE(c.g.Boxes().empty());
}

TEST(ChoiceHover, GoingBackToAnItemDrawsItAsBeforeWithoutThickeningItsEdges) {
  const std::string popup = std::string("BeginPopupList 100 50 9999\n") + kThreeItems;
  for (const std::string& script :
       {List(popup, "", "ShowPopup $1 0"), List(kSelectpop, "", "ShowSelectpop $1 -1")}) {
    SCOPED_TRACE(script);
    Game c(script);
    const std::vector<Rect> r = c.E().textWin.Choices().choiceRegions.rects;
    // Reads the regions in one fixed order, so two snapshots are equal exactly when the items'
    // pixels are.
    auto snapshot = [&] {
      std::vector<std::uint32_t> px;
      for (const Rect& k : r)
        for (int y = k.top; y < k.bottom; ++y)
          for (int x = k.left; x < k.right; ++x)
            px.push_back(c.Pixel(x, y));
      return px;
    };
    c.Move(r[0].left + 1, r[0].top + 1);
    const std::vector<std::uint32_t> first = snapshot();
    c.Move(r[1].left + 1, r[1].top + 1);
    // Guards the comparison below: if hovering changed no pixel, going back would match trivially.
    EXPECT_NE(snapshot(), first);
    c.Move(r[0].left + 1, r[0].top + 1);
    // A second move inside the item must not draw its text over itself, since blended edges would
    // grow heavier with each drawing.
    c.Move(r[0].left + 2, r[0].top + 2);
    EXPECT_EQ(snapshot(), first);
  }
}

TEST(PopupChoice, TheHoverFollowsTheMouseOverThePopupItems) {
  Game c(List("BeginPopupList 100 50 9999", kThreeItems, "ShowPopup $1 0"));
  const Rect r = c.E().textWin.Choices().choiceRegions.rects[2];
  c.Move(r.left + 1, r.top + 1);
  EXPECT_EQ(c.E().textWin.Choices().popupWin.Hovered(), 2);
  // (5, 5) is off the popup, so the hover must drop to -1 instead of staying on the last item.
  c.Move(5, 5);
  EXPECT_EQ(c.E().textWin.Choices().popupWin.Hovered(), -1);
  EXPECT_EQ(c.ChoiceSprites(), 1);
}

}  // namespace
}  // namespace quill
