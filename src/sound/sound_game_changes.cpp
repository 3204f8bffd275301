// What loading a save image and starting a new game ask of the sound: before an image is
// applied every music stream stops and its worker is joined, and the voice, the effect and the
// background voice go; after it the background voice and the image's current music stream
// start again. A new game stops the voice, the effect and the music file.
#include "archive/lzw.h"
#include "sound/sound.h"

namespace quill {

void Sound::SilenceForLoad() {
  for (int i = 0; i < static_cast<int>(channels.size()); ++i)
    StopAndJoinChannel(i);
  StopVoice();
  ReleaseSe();
  ReleaseBgVoice();
}

void Sound::RestartAfterLoad(LZW& lzw) {
  if (bgVoiceActive == 1 && bgVoiceOn == 1)
    StartBgVoice(lzw);
  if (bgmOn != 1)
    return;
  for (int i = 0; i < static_cast<int>(channels.size()); ++i) {
    StreamChannel& c = *channels[static_cast<std::size_t>(i)];
    int active = 0;
    int current = 0;
    {
      std::lock_guard l(c.lock);
      active = c.active;
      current = c.isCurrent;
      if (active != current) {
        c.active = 0;
        c.isCurrent = 0;
      }
    }
    if (active == 1 && current == 1) {
      currentChannel = i;
      if (StartStream(lzw, i, [](StreamChannel&) {}) == 0) {
        std::lock_guard l(c.lock);
        c.active = c.isCurrent = 0;
      }
      return;
    }
  }
}

void Sound::ResetForNewGame() {
  voicePlaying = 0;
  StopVoice();
  ReleaseSe();
  StopMusicFile();
}

}  // namespace quill
