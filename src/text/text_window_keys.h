// The system data keys the message window is configured from, read and checked at start-up.
#pragma once

#include <string>

namespace quill {

class LZW;

// The system data keys the window is configured from, and the texts of system records 2 to 4
// (the line-breaking sets).
struct TextWindowKeys {
  int F = 24, N = 1, X = 0, Y = 4;
  int AL = 0, AT = 0, AR = 0, AB = 0, M = 4;
  int NL = 0, NT = 0, NR = 0, NB = 0, NM = 4;
  int TC = 0, TX = 0, TY = 0, NC = 0, NX = 0, NY = 0;
  int GM = 0;
  int W = 1280, H = 720;
  std::string record2, record3, record4;
};

// The window's keys read from the system data of the archives.
TextWindowKeys TextWindowKeysFrom(const LZW& lzw);
// The largest font height and weight step the message window draws.
inline constexpr int kMaxFontSize = 256;
inline constexpr int kMaxWeightStep = 16;
// Throws a ScriptException naming the key and its value when a key that sizes the glyph surfaces
// or the drawing loops is out of range (a start-up error).
void CheckTextWindowKeys(const TextWindowKeys& keys);

}  // namespace quill
