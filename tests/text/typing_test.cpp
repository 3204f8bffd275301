#include <gtest/gtest.h>

#include "kit/message_text.h"
#include "quill/build_settings.h"
#include "script/script_line_store.h"
#include "support/headless_game.h"
#include "support/text_window_fixture.h"
#include "text/choice_item_text.h"

namespace quill {
namespace {

const std::string kLineEnd = "\xFE\xFE";

class Typing : public ::testing::Test {
 protected:
  test::TextWindowFixture f;
  int Pitch() const { return f.win.Metrics().charWidth + f.win.Metrics().advanceExtra; }
};

TEST_F(Typing, CharactersAppearAsTheElapsedTimePasses) {
  f.Start();
  f.win.ChooseTextSpeed(50);
  const test::TextLine line = f.Line("あいう");
  const std::string a = f.Sjis("あ"), ai = f.Sjis("あい");
  EXPECT_EQ(f.win.OutputText(f.screen, line.View(), 49), 1);
  EXPECT_EQ(f.win.PageText(), "");
  EXPECT_EQ(f.win.OutputText(f.screen, line.View(), 1), 1);
  EXPECT_EQ(f.win.PageText(), a);
  EXPECT_EQ(f.win.ChangedRect().left, f.keys.AL);
  EXPECT_TRUE(f.win.PageChanged());
  EXPECT_EQ(f.win.OutputText(f.screen, line.View(), 30), 1);
  EXPECT_EQ(f.win.OutputText(f.screen, line.View(), 30), 1);
  EXPECT_EQ(f.win.PageText(), ai);
  EXPECT_EQ(f.win.PenX(), f.keys.AL + 2 * Pitch());
  EXPECT_EQ(f.win.OutputText(f.screen, line.View(), 50), 0);  // the last character ends the line
  EXPECT_EQ(f.win.PageText(), f.Sjis("あいう") + kLineEnd);
  EXPECT_EQ(f.win.PenX(), f.keys.AL);
  EXPECT_EQ(f.win.PenY(), f.keys.AT + f.win.Metrics().charHeight + f.keys.Y);
  EXPECT_EQ(f.win.TextPosition(), 0);
}

TEST_F(Typing, SpeedZeroTypesTheLineAtOnceAndAWaitCharacterHoldsElevenPeriods) {
  f.keys.record4 = "WC:" + f.Sjis("、");
  f.Start();
  EXPECT_EQ(f.win.OutputText(f.screen, f.Line("あいうえお").View(), 0), 0);
  EXPECT_EQ(f.win.PageText(), f.Sjis("あいうえお") + kLineEnd);

  f.win.ChooseTextSpeed(10);
  const test::TextLine line = f.Line("あ、い");
  EXPECT_EQ(f.win.OutputText(f.screen, line.View(), 10), 1);
  EXPECT_EQ(f.win.OutputText(f.screen, line.View(), 10), 1);  // the wait character
  const std::size_t before = f.win.PageText().size();
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(f.win.OutputText(f.screen, line.View(), 10), 1) << i;
  EXPECT_EQ(f.win.PageText().size(), before);
  EXPECT_EQ(f.win.OutputText(f.screen, line.View(), 10), 0);
  EXPECT_EQ(f.win.PageText().size(), before + 2 + 2);
}

TEST_F(Typing, AnEmptyLineEndsOneLine) {
  f.Start();
  EXPECT_EQ(f.win.OutputText(f.screen, f.Line("").View(), 0), 0);
  EXPECT_EQ(f.win.PageText(), kLineEnd);
  EXPECT_EQ(f.win.LineCount(), 1);
}

TEST_F(Typing, TheFourthLineOfAFourLineWindowWaitsForAClick) {
  f.Start();
  ASSERT_EQ(f.win.Metrics().lineLimit, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(f.win.OutputText(f.screen, f.Line("あい").View(), 0), 0);
    EXPECT_FALSE(f.win.WaitsForClick());
  }
  EXPECT_EQ(f.win.OutputText(f.screen, f.Line("あい").View(), 0), 0);
  EXPECT_TRUE(f.win.WaitsForClick());
  EXPECT_TRUE(f.win.PageShown());
  EXPECT_TRUE(f.win.IconPlaced());
  EXPECT_EQ(f.win.WaitIconX(),
            f.keys.AL + Pitch() + f.win.Metrics().advanceExtra + f.win.Metrics().charWidth + 2);
  // Held until the click.
  EXPECT_EQ(f.win.OutputText(f.screen, f.Line("う").View(), 1000), 1);
  f.win.EndClickWait();
  EXPECT_FALSE(f.win.WaitsForClick());
  f.win.NewPage();
  f.win.EndPage();
  EXPECT_EQ(f.win.History().Texts().size(), 1u);
  EXPECT_EQ(f.win.OutputText(f.screen, f.Line("う").View(), 0), 0);
  EXPECT_EQ(f.win.PageText(), f.Sjis("う") + kLineEnd);
}

TEST_F(Typing, ALongLineWrapsAtTheRightEdgeWithoutAMark) {
  f.keys.AR = f.keys.AL + 10 * 23;  // room for 9 characters of pitch 24 before x + 2w reaches it
  f.Start();
  const std::string text = "あいうえおかきくけこさし";
  EXPECT_EQ(f.TypeAll(f.Line(text), 0), 2);
  EXPECT_EQ(f.win.PageText(), f.Sjis(text) + kLineEnd);
  EXPECT_EQ(f.win.LineCount(), 2);
}

TEST_F(Typing, AForbiddenCharacterMovesWithItsPredecessorToTheNextLine) {
  f.keys.record2 = "AH:" + f.Sjis("。」");
  f.keys.record3 = "AL:" + f.Sjis("ー");
  f.Start();
  // After 8 characters the 9th (く) and a following "。" no longer fit together.
  const int pitch = Pitch();
  Rect area = f.win.TextArea();
  area.right = f.keys.AL + 8 * pitch + 2 * pitch;
  f.win.SetTextArea(area);  // x + 2·pitch reaches it at the 9th
  EXPECT_EQ(f.win.OutputText(f.screen, f.Line("あいうえおかきくけ。").View(), 0), 0);
  EXPECT_EQ(f.win.PageText(), f.Sjis("あいうえおかきく") + kLineEnd + f.Sjis("け。") + kLineEnd);
  // The sets hold whole characters: a pair made of the end of one and the start of the next
  // is no member.
  const std::string set = f.Sjis("。」");
  const unsigned straddle =
      static_cast<std::uint8_t>(set[1]) * 256u + static_cast<std::uint8_t>(set[2]);
  EXPECT_EQ(f.win.KinsokuClass(straddle), 0);
  EXPECT_EQ(f.win.KinsokuClass(0x8142), 1);  // 。
  EXPECT_EQ(f.win.KinsokuClass(0x815B), 2);  // ー
}

TEST_F(Typing, ALineThatDoesNotFitANearlyFullPageWaitsFirst) {
  f.keys.AR = f.keys.AL + 10 * 23;
  f.Start();
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(f.win.OutputText(f.screen, f.Line("あ").View(), 0), 0);
  ASSERT_EQ(f.win.LineCount(), 3);
  const test::TextLine longLine = f.Line("あいうえおかきくけこさしすせそ");
  EXPECT_EQ(f.win.OutputText(f.screen, longLine.View(), 0), 1);
  EXPECT_TRUE(f.win.FitCheckFired());
  EXPECT_EQ(f.win.TextPosition(), 0);
  f.win.BeginClickWait();
  EXPECT_TRUE(f.win.WaitsForClick());
  f.win.EndClickWait();
  f.win.NewPage();
  f.win.EndPage();
  EXPECT_EQ(f.TypeAll(longLine, 0), 2);  // one wrap, then the line ends
  EXPECT_EQ(f.win.PageText(), f.Sjis("あいうえおかきくけこさしすせそ") + kLineEnd);

  // On an empty page the fit test fires as well, but the wait needs a line: the line is typed.
  test::TextWindowFixture g;
  g.keys.AR = g.keys.AL + 10 * 23;
  g.keys.M = 1;
  g.Start();
  EXPECT_EQ(g.win.OutputText(g.screen, longLine.View(), 0), 1);
  EXPECT_TRUE(g.win.FitCheckFired());
  g.win.BeginClickWait();
  EXPECT_FALSE(g.win.WaitsForClick());
  g.win.OutputText(g.screen, longLine.View(), 0);
  EXPECT_EQ(g.win.PageText().substr(0, 16), g.Sjis("あいうえおかきく"));
}

TEST_F(Typing, WithAWeightStepTheFitTestWrapsWhereTypingDoes) {
  // N = 2: characters advance 23 + 2 = 25 pixels from x = 100, and typing wraps after the
  // character at x when x + 2 * 23 >= 1173, so after the 43rd (x = 1150). An 85-character line
  // from the third row fills the third and fourth rows (43 + 42): it fits the page.
  f.keys.N = 2;
  f.keys.AR = 1173;
  f.Start();
  ASSERT_EQ(f.win.Metrics().charWidth + f.win.Metrics().advanceExtra, 25);
  ASSERT_EQ(f.win.Metrics().lineLimit, 3);
  for (int i = 0; i < 2; ++i)
    ASSERT_EQ(f.win.OutputText(f.screen, f.Line("あ").View(), 0), 0);
  std::string text;
  for (int i = 0; i < 85; ++i)
    text += "あ";
  const test::TextLine line = f.Line(text);
  f.win.OutputText(f.screen, line.View(), 0);
  EXPECT_FALSE(f.win.FitCheckFired());
  EXPECT_NE(f.win.TextPosition(), 0);
  f.TypeAll(line, 0);
  EXPECT_EQ(f.win.PageText(),
            f.Sjis("あ") + kLineEnd + f.Sjis("あ") + kLineEnd + f.Sjis(text) + kLineEnd);
  EXPECT_EQ(f.win.LineCount(), 4);
  EXPECT_TRUE(f.win.WaitsForClick());  // the page is full now
}

TEST_F(Typing, ARubyGroupIsCentredOverItsBase) {
  f.Start();
  f.ChangeOptions([](TextOptions& o) {
    o.antiAlias = 0;
    o.outline = 0;
  });
  f.Fill(0);
  const std::string clear = f.Sjis("あ") + kit::RubyGroup(f.Sjis("かんじ"), f.Sjis("漢字"));
  EXPECT_EQ(f.TypeAll(f.RawLine(clear), 0), 2);
  EXPECT_EQ(f.win.PageText(), clear + kLineEnd);
  // The ruby lies above the base line, within the base's span and about its middle.
  const int baseLeft = f.keys.AL + Pitch();
  const int baseRight = baseLeft + 2 * Pitch();
  const int y0 = f.keys.AT - f.win.Metrics().charWidth / 2 + 1;
  int minX = 1 << 30, maxX = -1;
  for (int y = y0; y < f.keys.AT; ++y) {
    for (int x = f.keys.AL; x < f.keys.AL + 6 * Pitch(); ++x) {
      if (f.Pixel(x, y) != 0) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      }
    }
  }
  ASSERT_GE(maxX, 0) << "no ruby drawn";
  EXPECT_GE(minX, baseLeft);
  EXPECT_LE(maxX, baseRight);
  EXPECT_NEAR((minX + maxX) / 2.0, (baseLeft + baseRight) / 2.0, f.win.Metrics().charWidth / 3.0);
  EXPECT_EQ(f.win.PenX(), f.keys.AL);  // the line ended after the group
}

TEST_F(Typing, BadRubyGroupsAndOddLengthsStayInsideTheLine) {
  f.Start();
  // No ruby characters: the base is drawn, there is no pitch to divide by.
  const std::string noRuby = kit::RubyGroup("", f.Sjis("字"));
  EXPECT_EQ(f.TypeAll(f.RawLine(noRuby), 0), 2);
  EXPECT_EQ(f.win.PageText(), noRuby + kLineEnd);
  // Counts beyond the line, and a lone last byte: the line ends where its bytes end.
  for (const std::string& bad : {std::string("\xFF\xFF\x7F", 3),
                                 std::string("\xFF\xFF\x01\x82\xA0\xF0", 6), f.Sjis("あ") + "A"}) {
    f.win.SetPageText("");
    int result = 1;
    for (int i = 0; i < 10 && result == 1; ++i)
      result = f.win.OutputText(f.screen, f.RawLine(bad).View(), 0);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(f.win.TextPosition(), 0);
  }
}

TEST_F(Typing, ANonTextLineOrAHiddenWindowTypesNothing) {
  f.Start();
  const std::string command = "M#";
  const TextLineView view{reinterpret_cast<const std::uint8_t*>(command.data()), 2, 0};
  EXPECT_EQ(f.win.OutputText(f.screen, view, 0), 0);
  f.win.MarkHidden();
  EXPECT_EQ(f.win.OutputText(f.screen, f.Line("あ").View(), 0), 0);
  EXPECT_EQ(f.win.PageText(), "");
}

TEST_F(Typing, TheWindowStateSurvivesASaveAndATruncatedOne) {
  f.Start();
  f.win.OutputText(f.screen, f.Line("あい").View(), 0);
  f.win.NewPage();
  f.win.SetPageVoice(7);
  f.win.EndPage();
  f.win.OutputText(f.screen, f.Line("うえ").View(), 0);
  f.win.Choices().highlight.Set(2);
  f.win.Save();
  const ByteBuffer blob = f.win.Buffer();

  test::TextWindowFixture g;
  g.win.LoadBlob(blob.data(), static_cast<std::size_t>(blob.size()));
  EXPECT_TRUE(g.win.Shown());
  EXPECT_EQ(g.win.PageText(), f.win.PageText());
  EXPECT_TRUE(g.win.WaitsForClick());
  EXPECT_EQ(g.win.Choices().highlight.Index(), 2);
  ASSERT_EQ(g.win.History().Texts().size(), 1u);
  EXPECT_EQ(g.win.History().Texts()[0], f.Sjis("あい") + kLineEnd);
  EXPECT_EQ(g.win.History().Voices()[0], 7);

  // A count the data cannot hold reads what is there and stops.
  std::vector<std::uint8_t> cut(blob.data(), blob.data() + blob.size());
  const std::size_t countAt = cut.size() - (4 + 4 + 4 + 4 + 4 + 6 + 4);
  cut[countAt] = 0xFF;
  cut[countAt + 1] = 0xFF;
  cut[countAt + 2] = 0xFF;
  cut[countAt + 3] = 0x7F;
  test::TextWindowFixture h;
  h.win.LoadBlob(cut.data(), cut.size());
  EXPECT_EQ(h.win.History().Texts().size(), 1u);
  EXPECT_EQ(h.win.Choices().highlight.Index(), 2);
  h.win.LoadBlob(cut.data(), 9);  // ends inside the page text
  EXPECT_EQ(h.win.PageText(), "");

  // A page waiting after the start-of-line fit test keeps its own text in the save; a page
  // ended just now (nothing typed since) keeps the page that was on screen.
  test::TextWindowFixture full;
  full.keys.AR = full.keys.AL + 10 * 23;
  full.Start();
  for (int i = 0; i < 3; ++i)
    full.win.OutputText(full.screen, full.Line("あ").View(), 0);
  ASSERT_EQ(full.win.OutputText(full.screen, full.Line("あいうえおかきくけこさしす").View(), 0), 1);
  ASSERT_TRUE(full.win.FitCheckFired());
  full.win.Save();
  test::TextWindowFixture waiting;
  waiting.win.LoadBlob(full.win.Buffer().data(),
                       static_cast<std::size_t>(full.win.Buffer().size()));
  EXPECT_EQ(waiting.win.PageText(), full.win.PageText());
  full.win.NewPage();
  full.win.EndPage();
  full.win.Save();
  test::TextWindowFixture ended;
  ended.win.LoadBlob(full.win.Buffer().data(), static_cast<std::size_t>(full.win.Buffer().size()));
  const std::string a = full.Sjis("あ") + kLineEnd;
  EXPECT_EQ(ended.win.PageText(), a + a + a);
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

// The window's save blob, written out field by field as its layout gives it.
TEST(MessageTextRecords, TheWindowsSaveBlobReadsAndWritesItsLayout) {
  std::vector<std::uint8_t> blob;
  const auto i32 = [&blob](std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    blob.insert(blob.end(),
                {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                 static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)});
  };
  const auto text = [&](std::initializer_list<std::uint8_t> bytes) {
    i32(static_cast<std::int32_t>(bytes.size()));
    blob.insert(blob.end(), bytes);
  };
  i32(1);                                      // shown
  text({0x82, 0xA0, 0x82, 0xA2, 0xFE, 0xFE});  // page text: "あい", line end
  i32(1);                                      // page shown
  i32(6);                                      // read position
  i32(3);                                      // choice-window kind
  i32(1);                                      // layout
  i32(1);                                      // click-wait icon switch
  i32(42);                                     // voice of the page
  i32(2);                                      // highlight index
  i32(0);                                      // font rebuild
  i32(1);                                      // checkpoint font
  i32(26);                                     // pending font size
  i32(2);                                      // backlog pages, oldest first:
  i32(7);
  text({0x82, 0xA4});  //   "う", voice 7, height 38
  i32(38);
  i32(-1);
  text({});  //   an empty page without a voice
  i32(0);

  test::TextWindowFixture f;
  f.win.LoadBlob(blob.data(), blob.size());
  CTextWin& w = f.win;
  EXPECT_TRUE(w.Shown());
  EXPECT_EQ(w.PageText(), "\x82\xA0\x82\xA2\xFE\xFE");
  EXPECT_TRUE(w.PageShown());
  EXPECT_EQ(w.TextPosition(), 6);
  EXPECT_EQ(w.ChoiceKind(), 3);
  EXPECT_EQ(w.Layout(), 1);
  EXPECT_TRUE(w.WaitIconSwitchOn());
  EXPECT_EQ(w.PageVoice(), 42);
  EXPECT_EQ(w.Choices().highlight.Index(), 2);
  EXPECT_TRUE(w.WaitsForClick());
  ASSERT_EQ(w.History().Texts().size(), 2u);
  EXPECT_EQ(w.History().Texts()[0], "\x82\xA4");
  EXPECT_EQ(w.History().Voices()[0], 7);
  EXPECT_EQ(w.History().Heights()[0], 38);
  EXPECT_EQ(w.History().Texts()[1], "");
  EXPECT_EQ(w.History().Voices()[1], -1);
  // Saved again, the window writes the same bytes: the font flags and the pending size too.
  w.Save();
  EXPECT_EQ(std::vector<std::uint8_t>(w.Buffer().data(), w.Buffer().data() + w.Buffer().size()),
            blob);
  // The checkpoint's font flag came with the blob: its return makes the fonts again.
  EXPECT_TRUE(w.RestoreCheckpointFonts());
  EXPECT_FALSE(w.RestoreCheckpointFonts());
}

TEST(MessageTextRecords, TheKitsRecordsTypeFromTheScriptLineStore) {
  test::TextWindowFixture f;
  f.Start();
  const std::string clear = f.Sjis("今日は") + kit::RubyGroup(f.Sjis("はれ"), f.Sjis("晴"));
  const std::string records = kit::MessageTextRecord(clear, build::kTextKeyTerm) +
                              kit::MessageTextRecord(f.Sjis("です。"), build::kTextKeyTerm);
  ScriptLineStore store;
  ASSERT_TRUE(store.Parse({reinterpret_cast<const std::uint8_t*>(records.data()), records.size()}));
  ASSERT_EQ(store.Lines().size(), 2u);
  for (const ScriptLine& line : store.Lines()) {
    int result = 1;
    for (int i = 0; i < 10 && result == 1; ++i)
      result = f.win.OutputText(f.screen, line, 0);
    EXPECT_EQ(result, 0);
  }
  EXPECT_EQ(f.win.PageText(), clear + "\xFE\xFE" + f.Sjis("です。") + "\xFE\xFE");
}

TEST(MessageTextRecords, StartUpListsTheInstalledFonts) {
  test::HeadlessGame game;
  ASSERT_TRUE(game.StartUp());
  CTextWin& w = game.Engine().textWin;
  ASSERT_FALSE(w.Fonts().empty());
  ASSERT_EQ(w.Fonts().size(), w.FaceNames().size());
  // Each listed face is a font a text style can choose and have made.
  for (int i = 0; i < static_cast<int>(w.FaceNames().size()); ++i) {
    w.SetTextStyle(std::array{i, i, i});
    EXPECT_EQ(w.CreateFonts(w.Metrics().fontSize), 1) << w.FaceNames()[i];
    EXPECT_EQ(std::string(w.Fonts()[i].faceName), w.FaceNames()[i]);
  }
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

TEST(ChoiceItems, TheWholeLineIsReadWhateverItsKeyByte) {
  const std::string item(300, '\x82');  // longer than any key byte
  for (const std::uint8_t key : {std::uint8_t{0x05}, std::uint8_t{0xC3}}) {
    ScriptLine line;
    line.text[0] = 'S';
    for (std::size_t i = 0; i < item.size(); ++i)
      line.text[1 + i] = static_cast<std::uint8_t>(item[i]) ^ key;
    line.length = static_cast<std::int32_t>(item.size() + 1);
    line.key = key;
    EXPECT_EQ(ChoiceItemText(line), item + "\xFE") << int{key};
  }
  ScriptLine withZero;
  withZero.SetText(std::string("S\x82\0\x41\x42", 5));
  EXPECT_EQ(ChoiceItemText(withZero), "\x82\x41\x42\xFE");
}

}  // namespace
}  // namespace quill
