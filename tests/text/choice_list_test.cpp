#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "support/choice_fixtures.h"
#include "support/script_game.h"
#include "text/c_select_win.h"

namespace quill {
namespace {

using namespace platform;

test::ScriptGameOptions WindowKeys() {
  test::ScriptGameOptions o;
  o.keys = {{"F:", 24},    {"N:", 1},    {"X:", 0},  {"Y:", 6},   {"AL:", 100}, {"AT:", 20},
            {"AR:", 1180}, {"AB:", 710}, {"M:", 20}, {"FR:", 20}, {"FG:", 20},  {"FB:", 60}};
  return o;
}

// Eleven items of values 10, 20, ... 110, then the line after the show command marks $2.
std::string ValueList() {
  std::string s = "MsgWindowShow\nBeginChoiceList\n";
  for (int i = 1; i <= 11; ++i)
    s += "BeginChoice " + std::to_string(i * 10) + "\n? 選択" + std::to_string(i) + "\n";
  s += "ShowChoices $1 -1\nSetVar $2 1\n@end\nWait 1000\nGotoLine @end\n";
  return s;
}

struct ChoiceGame {
  explicit ChoiceGame(const std::string& script) : g({{0, script}}, WindowKeys()) {
    for (int i = 0; i < 200 && g.Engine().Mode() != ModeChoice; ++i)
      g.game.Step(16);
  }
  void Send(Message m) {
    g.game.Platform().window.Input(m);
    g.game.Step(16);
    g.game.Step(16);
  }
  int Var(int n) { return g.Engine().GetVariable(n); }
  test::ScriptGame g;
};

TEST(ChoiceList, AListOpenedByScriptShowsItsItemsAndWaits) {
  ChoiceGame c(ValueList());
  MainExecutive& e = c.g.Engine();
  ASSERT_EQ(e.Mode(), ModeChoice);
  EXPECT_EQ(e.choiceList.Flag(), 1);
  const CSelectWin& w = e.textWin.Choices().selectWin;
  ASSERT_EQ(w.Texts().size(), 11u);
  EXPECT_EQ(w.Texts()[0], e.Platform().codec.Utf8ToSjis("選択１") + "\xFE");
  EXPECT_EQ(w.Values()[10], 110);
  ASSERT_EQ(e.textWin.Choices().choiceRegions.rects.size(), 11u);
  // Items one below the other from the top of the text area, none over another.
  const Rect r0 = e.textWin.Choices().choiceRegions.rects[0];
  const Rect r1 = e.textWin.Choices().choiceRegions.rects[1];
  EXPECT_EQ(r0.left, 100);
  EXPECT_EQ(r0.top, 20);
  EXPECT_GE(r1.top, r0.bottom);
  // The item's glyphs were presented.
  int lit = 0;
  for (int y = r0.top; y < r0.bottom; ++y)
    for (int x = r0.left; x < r0.right; ++x)
      lit += c.g.game.Platform().window.Surface().PixelAt(x, y) !=
             c.g.game.Platform().window.Surface().PixelAt(5, 5);
  EXPECT_GT(lit, 20);
  c.g.game.Step(500);
  EXPECT_EQ(c.Var(2), 0);  // held until a pick
}

TEST(ChoiceList, DigitsAltDigitsAndClicksPickAndTheScriptGoesOn) {
  struct Case {
    const char* what;
    int item;  // -1 for a click on the centre of item 1
    Message message;
    int value;
  };
  const Case cases[] = {
      {"digit 1", 0, {WM_KEYDOWN, '1', 0}, 10},
      {"digit 0", 9, {WM_KEYDOWN, '0', 0}, 100},
      {"numeric pad 3", 2, {WM_KEYDOWN, VK_NUMPAD0 + 3, 0}, 30},
      {"Alt+1", 10, {WM_SYSKEYUP, '1', 0}, 110},
      {"click", 1, {}, 20},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ChoiceGame c(ValueList());
    MainExecutive& e = c.g.Engine();
    Message m = k.message;
    if (m.message == 0) {
      const Rect r = e.textWin.Choices().choiceRegions.rects[1];
      m = {WM_LBUTTONUP, 0, MakeLParam((r.left + r.right) / 2, (r.top + r.bottom) / 2)};
    }
    c.Send(m);
    EXPECT_EQ(c.Var(1), k.value);
    EXPECT_EQ(e.Mode(), ModeNormal);
    EXPECT_FALSE(e.choiceList.IsOpen());
    EXPECT_TRUE(e.textWin.Choices().selectWin.Texts().empty());
    c.g.game.Step(16);
    c.g.game.Step(16);
    EXPECT_EQ(c.Var(2), 1);
  }
}

TEST(ChoiceList, AJumpListContinuesAtThePickedLine) {
  ChoiceGame c(
      "MsgWindowShow\nBeginChoiceListJump\nBeginChoiceJump @a\n? 一\nBeginChoiceJump @b\n? 二\n"
      "ShowChoicesKeepVar -1\nSetVar $3 99\n@a\nSetVar $2 1\nGotoLine @end\n@b\nSetVar $2 2\n"
      "@end\nWait 1000\nGotoLine @end\n");
  ASSERT_EQ(c.g.Engine().Mode(), ModeChoice);
  c.Send({WM_KEYDOWN, '2', 0});
  for (int i = 0; i < 5; ++i)
    c.g.game.Step(16);
  EXPECT_EQ(c.Var(2), 2);
  EXPECT_EQ(c.Var(3), 0);
}

TEST(ChoiceList, ClicksOutsideDigitsBeyondAndReadAllPickNothing) {
  ChoiceGame c(ValueList());
  MainExecutive& e = c.g.Engine();
  c.Send({WM_LBUTTONUP, 0, MakeLParam(5, 5)});
  c.Send({WM_SYSKEYUP, '2', 0});  // item 12 of 11
  e.fastForward.SetReadAll(1);
  c.Send({WM_KEYDOWN, '1', 0});
  EXPECT_EQ(e.Mode(), ModeChoice);
  EXPECT_EQ(e.choiceList.Flag(), 1);
  EXPECT_EQ(c.Var(1), 0);
  e.fastForward.SetReadAll(0);
  c.Send({WM_KEYDOWN, '1', 0});
  EXPECT_EQ(c.Var(1), 10);
}

TEST(ChoiceList, HoverFollowsTheMouseAndTheRightClickCancelsThere) {
  ChoiceGame c(ValueList());
  MainExecutive& e = c.g.Engine();
  const Rect r = e.textWin.Choices().choiceRegions.rects[2];
  c.Send({WM_MOUSEMOVE, 0, MakeLParam(r.left + 1, r.top + 1)});
  EXPECT_EQ(e.textWin.Choices().selectWin.Hovered(), 2);
  // Without a cancel value the right click is the ordinary one: the list stays.
  c.Send({WM_RBUTTONUP, 0, MakeLParam(5, 5)});
  EXPECT_EQ(e.Mode(), ModeChoice);
  e.textWin.Choices().selectWin.BeginCancelChoice(77);
  c.Send({WM_RBUTTONUP, 0, MakeLParam(5, 5)});
  EXPECT_EQ(c.Var(1), 77);
  EXPECT_EQ(e.Mode(), ModeNormal);
  c.Send({WM_MOUSEMOVE, 0, MakeLParam(5, 5)});
  EXPECT_EQ(e.textWin.Choices().selectWin.Hovered(), -1);  // the list is gone: nothing hovers
}

TEST(ChoiceList, FurtherLinesJoinTheirItemAndAnItemWithoutLinesAddsNothing) {
  ChoiceGame c(
      "MsgWindowShow\nBeginChoiceList\nBeginChoice 1\n? 上の行\n? 下\nBeginChoice 2\n"
      "BeginChoice 3\n? 次\nShowChoices $1 -1\n@end\nWait 1000\nGotoLine @end\n");
  MainExecutive& e = c.g.Engine();
  ASSERT_EQ(e.Mode(), ModeChoice);
  const CSelectWin& w = e.textWin.Choices().selectWin;
  ASSERT_EQ(w.Texts().size(), 2u);
  EXPECT_EQ(w.Values(), (std::vector<std::int32_t>{1, 3}));
  EXPECT_TRUE(w.MultiLine());
  const std::vector<Rect>& r = e.textWin.Choices().choiceRegions.rects;
  ASSERT_EQ(r.size(), 2u);
  // The second line is below the first at the item's left edge; the region spans both lines.
  EXPECT_EQ(r[0].bottom - r[0].top, 2 * e.textWin.Metrics().charHeight);
  EXPECT_GE(r[1].top, r[0].bottom);
  // A click at the end of the longer first line picks the item.
  EXPECT_EQ(r[0].right - r[0].left,
            3 * (e.textWin.Metrics().charWidth + e.textWin.Metrics().advanceExtra));
  EXPECT_EQ(r[1].right - r[1].left,
            e.textWin.Metrics().charWidth + e.textWin.Metrics().advanceExtra);
  c.Send({WM_KEYDOWN, '2', 0});
  EXPECT_EQ(c.Var(1), 3);
}

TEST(ChoiceList, TheListSurvivesItsSaveBlobAndDamagedCountsAreBounded) {
  CSelectWin w;
  test::LoadList(w, {.texts = {"\x82\xA0\xFE", "\x82\xA2\xFE\x82\xA4\xFE"},
                     .values = {5, 6},
                     .shown = 1,
                     .useKind = 2,
                     .resultVariable = 4,
                     .multiLine = 1});
  w.Save();
  CSelectWin back;
  back.LoadBlob(w.Buffer().data(), static_cast<std::size_t>(w.BytesWritten()));
  EXPECT_EQ(back.Texts(), w.Texts());
  EXPECT_EQ(back.Values(), w.Values());
  EXPECT_EQ(back.UseKind(), 2);
  EXPECT_EQ(back.ResultVariable(), 4);
  EXPECT_TRUE(back.MultiLine());
  // A huge item count with two items: reading stops where the bytes end, and items without
  // values are dropped.
  std::vector<std::uint8_t> bytes(w.Buffer().data(), w.Buffer().data() + w.BytesWritten());
  bytes[3] = 0x7F;
  CSelectWin damaged;
  damaged.LoadBlob(bytes.data(), bytes.size());
  EXPECT_EQ(damaged.Texts().size(), damaged.Values().size());
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

// The list's save blob, written out field by field as its layout gives it.
TEST(ChoiceListBlob, ReadsAndWritesItsLayout) {
  std::vector<std::uint8_t> blob;
  const auto i32 = [&blob](std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    blob.insert(blob.end(),
                {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                 static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)});
  };
  i32(2);  // two items, each a length and its bytes
  i32(3);
  blob.insert(blob.end(), {0x82, 0xA0, 0xFE});
  i32(5);
  blob.insert(blob.end(), {0x82, 0xA2, 0xFE, 0x82, 0xA4});
  i32(2);  // two values
  i32(5);
  i32(-9);
  i32(1);  // shown
  i32(2);  // use kind: a line to jump to
  i32(7);  // result variable
  i32(4);  // size value
  i32(3);  // cancel value
  i32(1);  // multi-line flag
  CSelectWin w;
  w.LoadBlob(blob.data(), blob.size());
  EXPECT_EQ(w.Texts(), (std::vector<std::string>{"\x82\xA0\xFE", "\x82\xA2\xFE\x82\xA4"}));
  EXPECT_EQ(w.Values(), (std::vector<std::int32_t>{5, -9}));
  EXPECT_TRUE(w.Shown());
  EXPECT_EQ(w.UseKind(), 2);
  EXPECT_EQ(w.ResultVariable(), 7);
  EXPECT_EQ(w.SizeValue(), 4);
  EXPECT_EQ(w.CancelValue(), 3);
  EXPECT_TRUE(w.MultiLine());
  w.Save();
  EXPECT_EQ(std::vector<std::uint8_t>(w.Buffer().data(), w.Buffer().data() + w.Buffer().size()),
            blob);
}

}  // namespace
}  // namespace quill
