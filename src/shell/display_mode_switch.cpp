#include "shell/quill_app.h"

namespace quill {

// Full screen needs the display modes; until they exist the game stays in its window.
void CQuillApp::SwitchFullScreen() {}

void CQuillApp::RevealMenuStrip(int /*windowY*/) {}

}  // namespace quill
