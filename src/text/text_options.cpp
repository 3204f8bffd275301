// The player's text options, text speed and font choice as the message window takes them.
#include <algorithm>

#include "archive/lzw.h"
#include "text/c_text_win.h"

namespace quill {

// Returns true when the font, passes, colours or transparency differ from the current options; a
// change to the custom palettes alone is kept but returns false.
bool CTextWin::ChooseOptions(const TextOptions& chosen, std::span<const int, 3> style) {
  options_.customTextColours = chosen.customTextColours;
  options_.customEdgeColours = chosen.customEdgeColours;
  // A reference, not a copy, so the comparisons must run before options_ is assigned below.
  const TextOptions& o = options_;
  const bool fontChanged = !std::equal(style.begin(), style.end(), std::begin(textStyle));
  const bool passesChanged = chosen.antiAlias != o.antiAlias || chosen.shadow != o.shadow ||
                             chosen.outline != o.outline || chosen.darken != o.darken;
  const bool coloursChanged =
      chosen.textColour != o.textColour || chosen.edgeColour != o.edgeColour;
  if (!fontChanged && !passesChanged && !coloursChanged && chosen.transparency == o.transparency)
    return false;
  if (fontChanged) {
    ClearGlyphCaches();
    SetTextStyle(style);
  }
  options_ = chosen;
  // The bars draw their pictures with their own copy of the byte, as the saved settings give it
  // them at start-up.
  for (GGClickableMap& bar : bars)
    bar.TakeTransparency(options_.transparency);
  if (coloursChanged)
    BuildColorTables();
  return true;
}

// Takes the saved options without comparing them. With transparencyRead false the bars keep their
// own byte, though options_ takes the saved one.
void CTextWin::TakeSavedOptions(const TextOptions& saved, bool transparencyRead) {
  options_ = saved;
  if (transparencyRead) {
    for (GGClickableMap& bar : bars)
      bar.TakeTransparency(options_.transparency);
  }
  BuildColorTables();
}

void CTextWin::TakeSystemColours(const LZW& lzw) {
  const SystemKeyTable& k = lzw.System().systemKeys;
  // The mask keeps each part in its own byte: red 255, green 128 and blue 0 give 0x0080FF.
  const auto colour = [&k](const char* r, const char* g, const char* b) {
    return static_cast<COLORREF>(k.Get(r) & 0xFF) | static_cast<COLORREF>(k.Get(g) & 0xFF) << 8 |
           static_cast<COLORREF>(k.Get(b) & 0xFF) << 16;
  };
  options_.textColour = colour("FR:", "FG:", "FB:");
  options_.edgeColour = colour("BR:", "BG:", "BB:");
}

// Sets both speeds, so that BeginClickWait, which restores ms from chosenMs, keeps this choice; 0
// turns instant on and other values turn it off.
void CTextWin::ChooseTextSpeed(int ms) {
  speed_.ms = speed_.chosenMs = ms;
  speed_.instant = ms == 0 ? 1 : 0;
}

// Leaves instant as it was; an ms of 0 still lets OutputText type on without returning after each
// character.
void CTextWin::TakeSavedTextSpeed(int ms, int chosenMs) {
  speed_.ms = ms;
  speed_.chosenMs = chosenMs;
}

void CTextWin::SetTextStyle(std::span<const int, 3> style) {
  std::copy(style.begin(), style.end(), std::begin(textStyle));
}

}  // namespace quill
