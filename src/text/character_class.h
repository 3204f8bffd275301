// The three character classes of the message text, each drawn with a font of its own.
#pragma once

namespace quill {

// Class of a two-byte Shift-JIS character, code = first byte × 256 + second byte: 0 hiragana;
// 1 symbols, full-width digits and letters, katakana, Greek, Cyrillic, box drawing; 2 the rest
// (the ideographic space, kanji).
constexpr int CharacterClass(unsigned code) {
  if (code >= 0x829F && code <= 0x82F1)
    return 0;
  if ((code >= 0x8141 && code <= 0x829A) || (code >= 0x8340 && code <= 0x878F))
    return 1;
  return 2;
}

}  // namespace quill
