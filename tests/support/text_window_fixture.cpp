/*
 * Sets up a message window without an engine around it and types scrambled lines into it at a
 * chosen pace. A test may alter keys after construction; Start then passes them to the window, and
 * text is typed after that.
 */
#include "support/text_window_fixture.h"

#include "kit/message_text.h"
#include "quill/build_settings.h"

namespace quill::test {
namespace {

platform::HeadlessOptions Options() {
  platform::HeadlessOptions o;
  o.exeFolder = "/nonexistent-game";
  return o;
}

}  // namespace

// The header declares platform before win, so its fonts and message box exist when win is
// constructed from them.
TextWindowFixture::TextWindowFixture()
    : platform(Options()), win(platform.fonts, platform.messageBox) {
  screen.CreateDibSurface(1280, 720, 24);
  keys.F = 24;
  keys.N = 1;
  keys.X = 0;
  keys.Y = 6;
  keys.AL = 100;
  keys.AT = 520;
  keys.AR = 1180;
  keys.AB = 700;
  keys.M = 4;
  keys.NL = 100;
  keys.NT = 100;
  keys.NR = 1180;
  keys.NB = 620;
  keys.NM = 12;
}

void ChangeTextOptions(CTextWin& win, const std::function<void(TextOptions&)>& change) {
  TextOptions o = win.Options();
  change(o);
  win.ChooseOptions(o, win.TextStyle());
}

void TextWindowFixture::Start() {
  win.EnumerateFonts();
  win.InitWindow(keys);
  win.MarkShown();
}

TextLine TextWindowFixture::RawLine(std::string_view clearSjis, std::uint8_t key) const {
  std::string text(1, 'S');
  text += kit::ScrambleMessageText(clearSjis, key, build::kTextKeyTerm);
  return {text, key};
}

TextLine TextWindowFixture::Line(std::string_view utf8, std::uint8_t key) const {
  return RawLine(Sjis(utf8), key);
}

// The call that finishes the line is counted too; a line that neither ends nor waits stops at
// maxCalls instead of hanging.
int TextWindowFixture::TypeAll(const TextLine& line, int ms, int maxCalls) {
  int calls = 0;
  while (calls < maxCalls) {
    ++calls;
    if (win.OutputText(screen, line.View(), ms) == 0 || win.WaitsForClick())
      break;
  }
  return calls;
}

// Blue is stored first. Rows are taken as unpadded, which fits 1280 pixels of 3 bytes: 3840 is a
// multiple of 4.
void TextWindowFixture::Fill(COLORREF colour) {
  std::uint8_t* p = screen.Bits();
  for (int i = 0; i < screen.SurfaceWidth() * screen.SurfaceHeight(); ++i) {
    p[3 * i] = static_cast<std::uint8_t>(colour >> 16);
    p[3 * i + 1] = static_cast<std::uint8_t>(colour >> 8);
    p[3 * i + 2] = static_cast<std::uint8_t>(colour);
  }
}

COLORREF TextWindowFixture::Pixel(int x, int y) const {
  const std::uint8_t* p = screen.Bits() + screen.View().Offset(x, y);
  return static_cast<COLORREF>(p[0]) << 16 | static_cast<COLORREF>(p[1]) << 8 | p[2];
}

}  // namespace quill::test
