// What loading a save image asks of the sound: before the image is applied every music stream
// stops and its worker is joined, and the voice, the effect and the background voice go; after
// it the background voice and the image's current music stream start again.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::SilenceSoundForLoad() {
  for (int i = 0; i < static_cast<int>(sound.channels.size()); ++i)
    sound.StopAndJoinChannel(i);
  sound.StopVoice();
  sound.ReleaseSe();
  sound.ReleaseBgVoice();
}

void MainExecutive::RestartSoundAfterLoad() {
  if (sound.bgVoiceActive == 1 && sound.bgVoiceOn == 1)
    StartBgVoice();
  if (sound.bgmOn != 1)
    return;
  for (int i = 0; i < static_cast<int>(sound.channels.size()); ++i) {
    StreamChannel& c = *sound.channels[static_cast<std::size_t>(i)];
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
      sound.currentChannel = i;
      std::vector<std::uint8_t> entry;
      if (lzw.ReadBgmStream(i, entry) == 1) {
        sound.PrepareChannel(
            i, std::move(entry),
            [&](StreamChannel& s) {
              s.volume = sound.bgmVolume;
              s.active = 1;
              s.isCurrent = 1;
            },
            true);
      } else {
        std::lock_guard l(c.lock);
        c.active = c.isCurrent = 0;
      }
      return;
    }
  }
}

}  // namespace quill
