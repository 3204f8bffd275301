// A kit-built game whose message window is a button bar, for the tests that meet the bar on
// screen: its static set is a panel at (100, 600) with a body marked for the transparency
// setting, its one button at (100, 100); the full-screen layout's bar is a second panel at
// (500, 200). Map 0 is a frame of picture 3 at (800, 200) with one button (set 4). Set 5 is a
// panel like the full-screen one, at (500, 200) too or at (540, 200), for the script to show. The
// screen behind is white; a right click calls script 1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quill::platform {
class HeadlessPlatform;
}

namespace quill::test {

// Writes the game into folder with script 0 and the right-click menu, script 1, in the kit's
// text form.
void WriteBarWindowGame(const std::string& folder, const std::string& script,
                        const std::string& menu);

// A 200 × 100 window panel in blue 200: a 4-pixel opaque border around a body of alpha 128 marked
// for the transparency setting (its blue and green alphas one below the red one).
std::vector<std::uint8_t> MarkedPanel();

// Tab opens the settings; the screen page's transparency bar goes to pos and OK closes them.
void ChooseTransparency(platform::HeadlessPlatform& p, int pos);

// Pixels as 0xRRGGBB: the panel's body blended at 128 over white, as it is drawn at 0 %
// (255 + ((0 - 255) × 128 >> 8) = 127, 255 + ((200 - 255) × 128 >> 8) = 227); at 100 % it is
// left out and the white shows. Its border and the button are opaque either way.
inline constexpr std::uint32_t kBodyAtZero = 0x7F7FE3;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kBorder = 0x0000C8;
inline constexpr std::uint32_t kButton = 0x008000;

}  // namespace quill::test
