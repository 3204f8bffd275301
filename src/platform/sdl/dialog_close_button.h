#pragma once

namespace quill::platform {

// The close button at the right of the title bar of the ImGui window being drawn, its cross a
// pixel thick per whole step of scale: true on the frame it is clicked. ImGui's own draws the
// cross as two slanted lines a pixel wide, and SDL's software renderer, which places vertices on
// whole pixels, drops such a line where its edges fall between the same pixel borders, as they
// do in a dialog drawn 1.5 times its size.
bool DialogCloseButton(float scale);

}  // namespace quill::platform
