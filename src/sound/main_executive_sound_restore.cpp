// What loading a save image asks of the sound: before the image is applied every music stream
// stops (its worker told to end) and the voice, the effect and the background voice go; after
// it the background voice and the image's current music stream start again. The channels and
// one-shot buffers these act on are the sound object's; until they exist there is nothing to
// stop or restart.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::SilenceSoundForLoad() {}

void MainExecutive::RestartSoundAfterLoad() {}

}  // namespace quill
