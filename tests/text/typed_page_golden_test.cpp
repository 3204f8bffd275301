/*
 * Compares a whole typed page with stored pictures, once drawn plain and once anti-aliased. Each
 * test sets its text options first; a shared routine then configures the window keys, starts the
 * window and types the same four lines. Both tests expect the page to be waiting for a click
 * before the golden comparison.
 */
#include <gtest/gtest.h>

#include "kit/message_text.h"
#include "support/golden.h"
#include "support/text_window_fixture.h"

namespace quill {
namespace {

// A typed page: plain text, a ruby group, a kinsoku break at the edge and a coloured line, on a
// dark background, drawn plain and anti-aliased.
void TypePage(test::TextWindowFixture& f) {
  f.keys.AR = f.keys.AL + 15 * 24;
  f.keys.AT = 470;
  f.keys.M = 6;
  f.keys.record2 = "AH:" + f.Sjis("。、」");
  f.Start();
  f.win.ChooseTextSpeed(20);
  f.Fill(0x503018);
  const test::TextLine lines[] = {
      f.RawLine(f.Sjis("「") + kit::RubyGroup(f.Sjis("かんじ"), f.Sjis("漢字")) +
                f.Sjis("に振り仮名を付けてみました」")),
      f.Line("行末の句読点は前の文字と一緒に次の行へ移ります。"),
      f.Line("ＡＢＣ１２３アイウエオ"),
  };
  // Each call passes 20 as elapsed time, one period at the chosen speed. A result of 0 ends the
  // line; the cap of 1000 calls keeps a stuck line from hanging the test.
  for (const test::TextLine& line : lines) {
    for (int call = 0; call < 1000; ++call) {
      if (f.win.OutputText(f.screen, line.View(), 20) == 0)
        break;
    }
  }
  f.ChangeOptions([](TextOptions& o) { o.textColour = 0x4080F0; });
  f.TypeAll(f.Line("色付きの文字"), 20);
}

TEST(TypedPage, PlainMatchesTheGoldenPicture) {
  test::TextWindowFixture f;
  f.ChangeOptions([](TextOptions& o) { o.antiAlias = 0; });
  TypePage(f);
  EXPECT_TRUE(f.win.WaitsForClick());
  EXPECT_TRUE(test::MatchesGolden("typed_page_plain", f.screen, {80, 440, 500, 700}));
}

TEST(TypedPage, AntiAliasedMatchesTheGoldenPicture) {
  test::TextWindowFixture f;
  f.ChangeOptions([](TextOptions& o) {
    o.shadow = 1;
    o.outline = 0;
  });
  TypePage(f);
  EXPECT_TRUE(f.win.WaitsForClick());
  EXPECT_TRUE(test::MatchesGolden("typed_page_smooth", f.screen, {80, 440, 500, 700}));
}

}  // namespace
}  // namespace quill
