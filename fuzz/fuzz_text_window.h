// A small message window on the installed fonts, for the fuzz targets that type or draw text.
#pragma once

#include <string_view>

#include "graphics/dcdc.h"
#include "platform/common/freetype_fonts.h"
#include "platform/common/iconv_codec.h"
#include "text/c_text_win.h"

namespace quill::fuzz {

class SilentBoxes final : public platform::MessageBoxService {
 public:
  int Show(std::string_view, std::string_view, unsigned) override { return 1; }
};

// The keys of a 320×200 game with a four-line text area at the bottom.
inline TextWindowKeys SmallWindowKeys() {
  TextWindowKeys keys;
  keys.F = 16;
  keys.N = 1;
  keys.AL = 8;
  keys.AT = 100;
  keys.AR = 300;
  keys.AB = 196;
  keys.M = 4;
  keys.W = 320;
  keys.H = 200;
  return keys;
}

struct TextWindow {
  platform::IconvCodec codec;
  platform::FreeTypeFonts fonts{codec};
  SilentBoxes boxes;
  CTextWin win{fonts, boxes};
  DCDC screen;
  explicit TextWindow(const TextWindowKeys& keys) {
    screen.CreateDibSurface(keys.W, keys.H, 24);
    win.EnumerateFonts();
    win.InitWindow(keys);
    win.MarkShown();
  }
};

}  // namespace quill::fuzz
