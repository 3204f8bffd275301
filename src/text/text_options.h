// The player's text options and the text speed, as the settings dialog edits them and the global
// save keeps them.
#pragma once

#include <array>
#include <cstdint>

namespace quill {

using COLORREF = std::uint32_t;  // 0x00BBGGRR

// The glyph passes (1 on), the window's transparency byte, the text and edge colours and the
// dialog's custom palette of each.
struct TextOptions {
  int antiAlias = 1;
  int shadow = 0;
  int outline = 1;
  int darken = 0;
  std::uint8_t transparency = 0;
  COLORREF textColour = 0xFFFFFF;
  COLORREF edgeColour = 0x000000;
  std::array<COLORREF, 16> customTextColours{};
  std::array<COLORREF, 16> customEdgeColours{};
};

// Milliseconds between typed characters: now (a click makes it 0 until the page waits), and the
// player's choice that a waiting page takes back; instant types a line in one pass.
struct TextSpeed {
  int ms = 0;
  int chosenMs = 0;
  int instant = 0;
};

}  // namespace quill
