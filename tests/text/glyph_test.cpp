#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include <vector>

#include "resources/engine_strings.h"
#include "support/text_window_fixture.h"
#include "text/character_class.h"

namespace quill {
namespace {

TEST(CharacterClass, BoundaryCodes) {
  const std::pair<unsigned, int> cases[] = {
      {0x8140, 2}, {0x8141, 1}, {0x829A, 1}, {0x829E, 2}, {0x829F, 0}, {0x82F1, 0},
      {0x82F2, 2}, {0x833F, 2}, {0x8340, 1}, {0x878F, 1}, {0x8790, 2}, {0x889F, 2},
  };
  for (const auto& [code, cls] : cases)
    EXPECT_EQ(CharacterClass(code), cls) << std::hex << code;
}

TEST(GlyphCache, EvictsTheLeastRecentAtThe501stAndMovesHitsToTheFront) {
  GlyphCache cache;
  for (unsigned c = 0; c < 500; ++c)
    cache.Add(c, 4);
  ASSERT_EQ(cache.Size(), 500u);
  ASSERT_NE(cache.Find(0), nullptr);  // 0 is now the most recent; 1 the least
  EXPECT_EQ(cache.Codes().front(), 0u);
  cache.Add(500, 4);
  EXPECT_EQ(cache.Size(), 500u);
  EXPECT_EQ(cache.Find(1), nullptr);
  EXPECT_NE(cache.Find(0), nullptr);
  EXPECT_EQ(cache.Codes().front(), 0u);
  EXPECT_EQ(cache.Codes()[1], 500u);
  EXPECT_EQ(cache.Find(9999), nullptr);
}

class Glyphs : public ::testing::Test {
 protected:
  test::TextWindowFixture f;

  // The font's own glyph of code in the box at the top-left, as 0/1 per pixel, bottom row first.
  std::vector<std::uint8_t> Reference(unsigned code, int boxW, int boxH, int dx, int dy) {
    DCDC s;
    s.CreateDibSurface(boxW + 8, boxH + 8, 24);
    const char text[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    // The class's font as the window makes it: the style's entry at the window's size.
    FontEntry entry = f.win.Fonts()[f.win.TextStyle()[CharacterClass(code)]];
    entry.height = f.win.Metrics().charHeight;
    entry.width = 0;
    f.platform.fonts.CreateFont(entry)->TextOut({s.Bits(), s.SurfaceWidth(), s.SurfaceHeight()}, dx,
                                                dy, std::string_view(text, 2), 0xFFFFFF);
    std::vector<std::uint8_t> m(static_cast<std::size_t>(boxW) * boxH);
    for (int r = 0; r < boxH; ++r)
      for (int x = 0; x < boxW; ++x)
        m[r * boxW + x] = s.Bits()[s.View().Offset(x, boxH - 1 - r)] == 0xFF;
    return m;
  }
  unsigned Code(std::string_view utf8) {
    const std::string s = f.Sjis(utf8);
    return static_cast<std::uint8_t>(s[0]) * 256u + static_cast<std::uint8_t>(s[1]);
  }
};

TEST_F(Glyphs, PlainWeightIsNCopiesOnePixelApartAndTheShadowLiesNRightAndDown) {
  f.keys.N = 2;
  f.Start();
  f.ChangeOptions([](TextOptions& o) {
    o.antiAlias = 0;
    o.outline = 0;
    o.shadow = 1;
  });
  const unsigned code = Code("永");
  f.win.DrawClearChar(f.screen, code, 0);
  const int boxW = 2 + f.win.Metrics().charWidth;
  const int boxH = f.win.Metrics().charHeight;
  const auto* body = f.win.FindGlyph(code, CTextWin::kPlainBody);
  const auto* shade = f.win.FindGlyph(code, CTextWin::kPlainShadow);
  ASSERT_NE(body, nullptr);
  ASSERT_NE(shade, nullptr);
  const auto g0 = Reference(code, boxW, boxH, 0, 0);
  const auto g1 = Reference(code, boxW, boxH, 1, 0);
  const auto s0 = Reference(code, boxW, boxH, 2, 2);
  const auto s1 = Reference(code, boxW, boxH, 3, 2);
  int set = 0;
  for (std::size_t i = 0; i < g0.size(); ++i) {
    ASSERT_EQ(body->mask[i], g0[i] | g1[i]) << i;
    ASSERT_EQ(shade->mask[i], s0[i] | s1[i]) << i;
    set += body->mask[i];
  }
  EXPECT_GT(set, 30);
  // A weight step of 0 still draws the glyph once.
  test::TextWindowFixture thin;
  thin.keys.N = 0;
  thin.Start();
  thin.ChangeOptions([](TextOptions& o) { o.antiAlias = 0; });
  thin.win.DrawClearChar(thin.screen, code, 0);
  const auto* one = thin.win.FindGlyph(code, CTextWin::kPlainBody);
  ASSERT_NE(one, nullptr);
  int ones = 0;
  for (auto v : one->mask)
    ones += v;
  EXPECT_GT(ones, 30);
}

TEST_F(Glyphs, NonWhiteTextFadesToWhiteAndWhiteTextDoesNot) {
  f.Start();
  f.ChangeOptions([](TextOptions& o) {
    o.antiAlias = 0;
    o.outline = 0;
  });
  const unsigned code = Code("■");  // fills its box: every row is drawn
  f.Fill(0x000000);
  f.ChangeOptions([](TextOptions& o) { o.textColour = 0x000080; });  // dark red
  f.win.MovePen(200, 100);
  f.win.DrawClearChar(f.screen, code, 0);
  const int h = f.win.Metrics().charHeight;
  const int rows = static_cast<int>(0.8 * h);
  // Find a column the square covers, and read its rows from the foot up.
  int col = -1;
  for (int x = 200; x < 200 + f.win.Metrics().charWidth && col < 0; ++x)
    if (f.Pixel(x, 100 + h / 2) != 0)
      col = x;
  ASSERT_GE(col, 0);
  int previousRed = -1;
  bool sawWhite = false;
  for (int r = 0; r < h; ++r) {
    const COLORREF c = f.Pixel(col, 100 + h - 1 - r);
    if (c == 0)
      continue;  // outside the square's rows
    const int red = c & 0xFF;
    const int blue = (c >> 16) & 0xFF;
    if (r >= rows) {
      EXPECT_EQ(c, 0xFFFFFFu) << r;
      sawWhite = true;
    } else {
      EXPECT_GE(red, previousRed) << r;
      EXPECT_LT(blue, 255) << r;
      previousRed = red;
    }
  }
  EXPECT_TRUE(sawWhite);
  EXPECT_GE(previousRed, 0x80);

  f.Fill(0x000000);
  f.ChangeOptions([](TextOptions& o) { o.textColour = 0xFFFFFF; });
  f.win.DrawClearChar(f.screen, code, 0);
  for (int r = 0; r < h; ++r) {
    const COLORREF c = f.Pixel(col, 100 + r);
    EXPECT_TRUE(c == 0 || c == 0xFFFFFFu) << r;
  }
}

TEST_F(Glyphs, SmoothBlendWritesFullCoverageExactlyAndMovesOneEighthPerCoverage) {
  f.Start();
  f.ChangeOptions(
      [](TextOptions& o) { o.textColour = 0x204060; });  // red 0x60, green 0x40, blue 0x20
  f.Fill(0xC0C0C0);
  // One row: coverage 0, 1, 2, 15, 16.
  const std::vector<std::uint8_t> mask = {0, 1, 2, 15, 16};
  f.win.BlendGlyphSmooth(f.screen, 10, 10, mask, 5, 1, f.win.Options().textColour, 0, 16, false);
  auto step = [](int v, int t) { return (224 * v + 32 * t) >> 8; };
  EXPECT_EQ(f.Pixel(10, 10), 0xC0C0C0u);
  const int r1 = step(0xC0, 0x60), g1 = step(0xC0, 0x40), b1 = step(0xC0, 0x20);
  EXPECT_EQ(f.Pixel(11, 10), static_cast<COLORREF>(b1 << 16 | g1 << 8 | r1));
  const int r2 = step(r1, 0x60), g2 = step(g1, 0x40), b2 = step(b1, 0x20);
  EXPECT_EQ(f.Pixel(12, 10), static_cast<COLORREF>(b2 << 16 | g2 << 8 | r2));
  EXPECT_NE(f.Pixel(13, 10), 0x204060u);
  EXPECT_EQ(f.Pixel(14, 10), 0x204060u);
  // The hover colour with the outline on is full from a coverage of 8.
  f.win.BlendGlyphSmooth(f.screen, 10, 10, {8}, 1, 1, f.win.Options().textColour, 0, 8, false);
  EXPECT_EQ(f.Pixel(10, 10), 0x204060u);
}

TEST_F(Glyphs, DarkeningIsAppliedOncePerDrawing) {
  f.Start();
  f.ChangeOptions([](TextOptions& o) {
    o.antiAlias = 0;
    o.outline = 0;
    o.darken = 1;
  });
  f.Fill(0xC8C8C8);
  f.win.MovePen(300, 300);
  const unsigned space = 0x8140;  // draws nothing, so only the darkening shows
  f.win.DrawClearChar(f.screen, space, 0);
  EXPECT_EQ(f.Pixel(300, 300), 0x646464u);
  EXPECT_EQ(f.Pixel(300 + f.win.Metrics().charWidth + f.win.Metrics().advanceExtra - 1,
                    300 + f.win.Metrics().charHeight - 1),
            0x646464u);
  EXPECT_EQ(f.Pixel(300 + f.win.Metrics().charWidth + f.win.Metrics().advanceExtra, 300),
            0xC8C8C8u);
  EXPECT_EQ(f.Pixel(299, 300), 0xC8C8C8u);
  f.win.DrawClearChar(f.screen, space, 0);
  EXPECT_EQ(f.Pixel(300, 300), 0x323232u);
}

TEST_F(Glyphs, DrawingNearTheEdgesIsClipped) {
  f.Start();
  f.ChangeOptions([](TextOptions& o) {
    o.outline = 0;
    o.darken = 1;
  });
  struct Case {
    int penX, penY;        // the pen, partly outside the screen
    int insideX, insideY;  // a pixel of the square that lies on the screen
  };
  const Case cases[] = {
      {-10, -10, 2, 2}, {1270, 710, 1275, 715}, {-10, 705, 2, 715}, {1270, -10, 1275, 2}};
  for (int aa = 0; aa < 2; ++aa) {
    f.ChangeOptions([&](TextOptions& o) { o.antiAlias = aa; });
    for (const Case& c : cases) {
      f.Fill(0x202020);
      f.win.MovePen(c.penX, c.penY);
      f.win.DrawClearChar(f.screen, Code("■"), 0);
      SCOPED_TRACE(testing::Message() << "pen " << c.penX << "," << c.penY << " aa " << aa);
      EXPECT_NE(f.Pixel(c.insideX, c.insideY), 0x202020u);
      // Nothing of the glyph wraps round to another edge of the screen.
      int far = 0;
      for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x)
          far += f.Pixel(x, y) != 0x202020u &&
                 (std::abs(x - c.penX) > 80 || std::abs(y - c.penY) > 80);
      EXPECT_EQ(far, 0);
    }
  }
}

TEST_F(Glyphs, TheSurfacesFollowTheScreenSizeAndHoldLargeGlyphs) {
  f.keys.W = 320;
  f.keys.H = 200;
  f.keys.F = 150;  // the anti-aliased box is 600 pixels high: more than the screen
  f.screen.CreateDibSurface(320, 200, 24);
  f.Start();
  f.Fill(0);
  f.ChangeOptions([](TextOptions& o) { o.outline = 0; });
  f.win.MovePen(100, 20);
  f.win.DrawClearChar(f.screen, Code("■"), 0);
  // The square is whole: its middle row is lit across, and nothing lies left of the pen.
  int lit = 0;
  for (int x = 0; x < 320; ++x)
    lit += f.Pixel(x, 95) != 0;
  EXPECT_GT(lit, 100);
  for (int y = 0; y < 200; ++y)
    EXPECT_EQ(f.Pixel(99, y), 0u) << y;
}

TEST_F(Glyphs, FontsFollowTheTextStyleAndAChangeEmptiesTheCaches) {
  f.Start();
  ASSERT_FALSE(f.win.Fonts().empty());
  // Without the default face every style starts at the first listed font.
  EXPECT_EQ(f.win.TextStyle()[0], 0);
  EXPECT_EQ(f.win.Metrics().charHeight, 24);
  EXPECT_EQ(f.win.Metrics().charWidth, 23);
  f.win.DrawClearChar(f.screen, Code("あ"), 0);
  EXPECT_EQ(f.win.CachedGlyphCount(CTextWin::kSmoothBody), 1u);
  f.win.SetTextStyle(std::array{99, -5, f.win.TextStyle()[2]});
  ASSERT_EQ(f.win.CreateFonts(30), 1);
  EXPECT_EQ(f.win.Metrics().charHeight, 30);
  for (int cache = 0; cache < CTextWin::kCacheCount; ++cache)
    EXPECT_EQ(f.win.CachedGlyphCount(cache), 0u) << cache;
  f.win.DrawClearChar(f.screen, Code("あ"), 0);
  EXPECT_EQ(f.win.FindGlyph(Code("あ"), CTextWin::kSmoothBody)->mask.size(),
            static_cast<std::size_t>((1 + 29) * 30));

  test::TextWindowFixture none;
  none.win.InitWindow(none.keys);  // no fonts were listed
  ASSERT_EQ(none.platform.messageBox.History().size(), 1u);
  EXPECT_EQ(none.platform.messageBox.History()[0].text, resources::kFontNotFoundText);
  EXPECT_EQ(none.platform.messageBox.History()[0].caption, "");
  none.win.DrawClearChar(none.screen, Code("あ"), 0);  // draws nothing, does not fail
}

TEST_F(Glyphs, ColourTablesAndTheDimmedColour) {
  f.ChangeOptions([](TextOptions& o) {
    o.textColour = 0x0000FF;
    o.edgeColour = 0x00FF00;
  });
  f.Start();
  EXPECT_EQ(f.win.ChoiceColours().dimmedColour, 0x0000AAu);
  EXPECT_EQ(f.win.ColourTables().Step(2, 0), 31);     // red of the text colour: (0 + 32·255) >> 8
  EXPECT_EQ(f.win.ColourTables().Step(0, 255), 223);  // blue toward 0
  EXPECT_EQ(f.win.ColourTables().Step(4, 100), (224 * 100 + 32 * 255) >> 8);
  EXPECT_EQ(f.win.ColourTables().Step(5, 100), (224 * 100) >> 8);
  // A coverage of n applies the step n times; none leaves the value.
  EXPECT_EQ(f.win.ColourTables().Steps(0, 2, 2, 0),
            f.win.ColourTables().Step(2, f.win.ColourTables().Step(2, 0)));
  EXPECT_EQ(f.win.ColourTables().Steps(1, 0, 1, 77), 77);
  test::TextWindowFixture white;
  white.Start();
  EXPECT_EQ(white.win.ChoiceColours().dimmedColour, 0xAAAAAAu);
}

}  // namespace
}  // namespace quill
