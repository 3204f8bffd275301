// The sound object's blob in a save image: the music channels and the background voice. The
// blob's fields belong with the channels and voices; until they exist it is empty, and an
// image's sound blob is taken and not read.
#include "sound/sound.h"

namespace quill {

void Sound::Save() {
  BeginSave();
}

void Sound::Load() {}

}  // namespace quill
