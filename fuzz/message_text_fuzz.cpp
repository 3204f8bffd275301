// Message-text lines and message-window save blobs, typed and read with the installed fonts:
// the first byte picks the drawing options, the second the key byte, the rest is the line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_text_window.h"

namespace {

quill::TextWindowKeys Keys() {
  quill::TextWindowKeys keys = quill::fuzz::SmallWindowKeys();
  // Text near the edges: the glyphs reach past the surface.
  keys.NL = -8;
  keys.NT = -8;
  keys.NR = 330;
  keys.NB = 210;
  keys.record2 = "AH:\x81\x42\x81\x41";
  keys.record3 = "AL:\x81\x75";
  keys.record4 = "WC:\x81\x42";
  return keys;
}

struct Window : quill::fuzz::TextWindow {
  Window() : TextWindow(Keys()) {}
};

}  // namespace

// fontconfig loses a few bytes while it parses its configuration, once per process.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Window w;
  if (size < 2)
    return 0;
  quill::CTextWin& win = w.win;
  const std::uint8_t options = data[0];
  quill::TextOptions chosen = win.Options();
  chosen.antiAlias = options & 1;
  chosen.outline = (options >> 1) & 1;
  chosen.shadow = (options >> 2) & 1;
  chosen.darken = (options >> 3) & 1;
  win.ChooseOptions(chosen, win.TextStyle());
  win.SetSkip((options >> 4) & 1);
  if ((options >> 5) & 1)
    win.SetFullScreenLayout();
  else
    win.SetWindowLayout();
  win.EndPageWait();

  quill::ScriptLine line;
  line.text[0] = 'S';
  const std::size_t n = std::min<std::size_t>(size - 2, quill::ScriptLine::kCapacity - 1);
  for (std::size_t i = 0; i < n; ++i)
    line.text[1 + i] = data[2 + i];
  line.length = static_cast<std::int32_t>(n + 1);
  line.key = data[1];
  for (int call = 0; call < 64; ++call) {
    if (win.OutputText(w.screen, line, 0) == 0)
      break;
    if (win.WaitsForClick()) {
      win.EndClickWait();
      win.NewPage();
      win.EndPage();
    }
  }

  // The same bytes as a saved window.
  win.LoadBlob(data, size);
  win.History().Clear();
  win.SetPageText({});
  return 0;
}
