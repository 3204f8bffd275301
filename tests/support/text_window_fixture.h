// A message window on its own: the headless fonts, a 1280×720 back buffer and the keys of a
// small window; lines are written by the kit's message-text scrambler.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "graphics/dcdc.h"
#include "platform/headless/headless_platform.h"
#include "text/c_text_win.h"

namespace quill::test {

struct TextLine {
  std::string bytes;  // 'S' and the stored text
  std::uint8_t key = 0;
  TextLineView View() const {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()),
            key};
  }
};

// The window's text options changed as the settings dialog would choose them (same fonts).
void ChangeTextOptions(CTextWin& win, const std::function<void(TextOptions&)>& change);

class TextWindowFixture {
 public:
  TextWindowFixture();

  // Lists the fonts, configures the window from keys and shows it.
  void Start();
  // Clear UTF-8 text (ruby groups already in Shift-JIS) as a stored line.
  TextLine Line(std::string_view utf8, std::uint8_t key = 0x37) const;
  TextLine RawLine(std::string_view clearSjis, std::uint8_t key = 0x37) const;
  std::string Sjis(std::string_view utf8) const { return platform.codec.Utf8ToSjis(utf8); }
  // Types a line to its end (or to a click wait), ms per call; returns the calls made.
  int TypeAll(const TextLine& line, int ms, int maxCalls = 10000);
  void ChangeOptions(const std::function<void(TextOptions&)>& change) {
    ChangeTextOptions(win, change);
  }
  // Fills the back buffer with one colour (0x00BBGGRR).
  void Fill(COLORREF colour);
  // Colour of back-buffer pixel (x, y) as 0x00BBGGRR.
  COLORREF Pixel(int x, int y) const;

  platform::HeadlessPlatform platform;
  CTextWin win;
  DCDC screen;
  TextWindowKeys keys;
};

}  // namespace quill::test
