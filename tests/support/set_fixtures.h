// Animation sets of a kit game that the set tests share.
#pragma once

#include "support/kit_game.h"

namespace quill::test {

// Set 0 shows red picture 1 or blue picture 2 (20 x 20) at placement 0 (0, 0) or 1 (100, 50) on
// layer 3; set 1 plays clip 0 (green cover 3, frame 4 of 4 x 4 for 30 ms) at (200, 0) on layer 4;
// set 2 shows blue picture 2 at (40, 0) on layer 3. Picture 0 is a black 4 x 4.
void AddShowAndClipSets(KitGame& kit);

}  // namespace quill::test
