#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "kit/game_build.h"
#include "platform/messages.h"
#include "support/script_game.h"

namespace quill {
namespace {

// Presented pixels of the text: neither the white screen nor black (never presented, or the
// glyphs' black edge).
int LitPixels(test::ScriptGame& g, const platform::Rect& r) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      const std::uint32_t c = g.game.Platform().window.Surface().PixelAt(x, y);
      n += c != 0xFFFFFFu && c != 0;
    }
  }
  return n;
}

TEST(ScriptText, MessageLinesAreTypedIntoTheWindowAndThePageWaits) {
  test::ScriptGame g(
      {{0, "MsgWindowShow\n> あいうえお\n> {かん|漢}{じ|字}\n> 三行目\n> 四行目\n> 次のページ\n"}},
      test::MessageWindowKeys());
  CTextWin& win = g.Engine().textWin;
  win.ChooseTextSpeed(10);
  for (int i = 0; i < 200 && !win.WaitsForClick(); ++i)
    g.game.Step(16);
  EXPECT_TRUE(win.WaitsForClick());
  EXPECT_EQ(win.LineCount(), 4);
  EXPECT_TRUE(win.IconPlaced());
  // Each line was presented as it was typed.
  EXPECT_GT(LitPixels(g, {100, 540, 300, 570}), 40);
  EXPECT_GT(LitPixels(g, {100, 630, 300, 660}), 40);
  EXPECT_EQ(LitPixels(g, {100, 680, 300, 710}), 0);  // the fifth line waits for the next page
  // Held while the page waits.
  const std::string page = win.PageText();
  g.game.Step(500);
  EXPECT_EQ(win.PageText(), page);
}

TEST(ScriptText, TheWindowIsShownHiddenAndClearedByItsCommands) {
  test::ScriptGame g(
      {{0,
        "> 見えない\nMsgWindowShow\n> 一頁目\nClearMessage\nMsgWindowHide\n> 隠れた\n"
        "@end\nWait 1000\nGotoLine @end\n"}},
      test::MessageWindowKeys());
  CTextWin& win = g.Engine().textWin;
  g.Run(40);
  EXPECT_FALSE(win.Shown());
  ASSERT_EQ(win.History().Texts().size(), 1u);
  EXPECT_EQ(win.History().Texts()[0],
            g.Engine().Platform().codec.Utf8ToSjis("一頁目") + "\xFE\xFE");
  EXPECT_TRUE(win.PageText().empty());  // a hidden window types nothing
  EXPECT_EQ(g.Engine().playerSettings.TextStyleSetting()[0], win.TextStyle()[0]);
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

TEST(ScriptText, TheDemosPagesAdvanceOnAClick) {
  test::TempDir out;
  std::string error;
  ASSERT_TRUE(kit::BuildGame(QUILL_DEMO_SOURCE_DIR, out.Path(), error)) << error;
  test::HeadlessGame game(out.Str());
  ASSERT_TRUE(game.StartUp());
  CTextWin& win = game.Engine().textWin;
  auto sjis = [&](const char* s) { return game.Platform().codec.Utf8ToSjis(s); };
  // The opening dissolve, then the page.
  for (int i = 0; i < 80; ++i)
    game.Step(20);
  ASSERT_TRUE(win.WaitsForClick());
  const std::string first = win.PageText();
  EXPECT_EQ(first.find(sjis("句読点")), std::string::npos);  // the next page's line
  game.Platform().window.Input({platform::WM_LBUTTONUP, 0, platform::MakeLParam(640, 600)});
  for (int i = 0; i < 40; ++i)
    game.Step(20);
  EXPECT_EQ(win.PageText().find(sjis("句読点")), 0u);
  ASSERT_FALSE(win.History().Texts().empty());
  EXPECT_EQ(win.History().Texts().back(), first);
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

TEST(ScriptText, ANewPageStartsOnACleanWindow) {
  test::ScriptGame g(
      {{0, "MsgWindowShow\n> 一頁目の文\nClearMessage\n@end\nWait 1000\nGotoLine @end\n"}},
      test::MessageWindowKeys());
  CTextWin& win = g.Engine().textWin;
  g.Run(10);
  ASSERT_EQ(win.History().Texts().size(), 1u);  // the page was typed, then ended
  ASSERT_TRUE(win.PageText().empty());
  const DCDC& buffer = g.Engine().draw;
  const std::uint8_t* bg = buffer.Bits() + buffer.View().Offset(640, 100);
  for (int y = 530; y < 580; ++y) {
    for (int x = 100; x < 400; ++x) {
      const std::uint8_t* p = buffer.Bits() + buffer.View().Offset(x, y);
      ASSERT_TRUE(p[0] == bg[0] && p[1] == bg[1] && p[2] == bg[2]) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

// Rows of nine characters (the window's right edge at 330); the fourth line fills the last row
// of the page exactly.
constexpr const char* kFillsTheLastRow =
    "MsgWindowShow\n> あ\n> あ\n> あ\n> あいうえおかきくけ\n> い\nPageWait\n> う\nPageWait\n"
    "@halt\nGotoLine @halt\n";

test::ScriptGameOptions NineCharacterRows() {
  test::ScriptGameOptions o = test::MessageWindowKeys();
  for (auto& [key, value] : o.keys) {
    if (key == "AR:")
      value = 330;
  }
  return o;
}

std::string FullPage(const platform::TextCodec& codec) {
  const std::string end = "\xFE\xFE";
  const std::string a = codec.Utf8ToSjis("あ");
  return a + end + a + end + a + end + codec.Utf8ToSjis("あいうえおかきくけ");
}

TEST(ScriptText, ALineThatFillsTheLastRowEndsThereAndTheNextPageStartsAtTheTop) {
  test::ScriptGame g({{0, kFillsTheLastRow}}, NineCharacterRows());
  MainExecutive& e = g.Engine();
  CTextWin& win = e.textWin;
  const auto runToWait = [&] {
    for (int i = 0; i < 200 && !win.WaitsForClick(); ++i)
      g.game.Step(16);
    ASSERT_TRUE(win.WaitsForClick());
  };
  runToWait();
  ASSERT_EQ(win.PageText(), FullPage(e.Platform().codec));
  g.game.Platform().window.Input({platform::WM_LBUTTONUP, 0, platform::MakeLParam(600, 300)});
  g.game.Step(16);
  runToWait();
  // The next page's line is on its first row, the second row is blank.
  EXPECT_GT(LitPixels(g, {100, 540, 130, 570}), 20);
  EXPECT_EQ(LitPixels(g, {100, 570, 330, 600}), 0);
  const std::string end = "\xFE\xFE";
  EXPECT_EQ(win.PageText(), e.Platform().codec.Utf8ToSjis("い") + end);
  ASSERT_EQ(win.History().Texts().size(), 1u);
  EXPECT_EQ(win.History().Texts()[0], FullPage(e.Platform().codec));
}

TEST(ScriptText, AFastForwardEndsALineThatFillsTheLastRowThereToo) {
  // Also a page full by its line count: the one-line page after it, ended by its page wait in
  // the same line step as the full page, is kept as well.
  const std::string fourLines =
      "MsgWindowShow\n> あ\n> あ\n> あ\n> あ\n> い\nPageWait\n> う\nPageWait\n"
      "@halt\nGotoLine @halt\n";
  for (const bool fillsTheRow : {true, false}) {
    SCOPED_TRACE(fillsTheRow ? "fills the last row" : "four lines");
    test::ScriptGame g({{0, fillsTheRow ? std::string(kFillsTheLastRow) : fourLines}},
                       NineCharacterRows());
    MainExecutive& e = g.Engine();
    for (int key = 0; key < 20; ++key)
      e.readMarks.SetMark(0, key, 1);
    e.fastForward.StartToUnread();
    g.Run(60);
    const platform::TextCodec& codec = e.Platform().codec;
    const std::string end = "\xFE\xFE";
    const std::string a = codec.Utf8ToSjis("あ") + end;
    EXPECT_EQ(
        e.textWin.History().Texts(),
        (std::deque<std::string>{fillsTheRow ? FullPage(codec) : a + a + a + a,
                                 codec.Utf8ToSjis("い") + end, codec.Utf8ToSjis("う") + end}));
  }
}

}  // namespace
}  // namespace quill
