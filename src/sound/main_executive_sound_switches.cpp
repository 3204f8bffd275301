// The player's sound switches, as the settings and the global save set them: 1 on, 0 off, any
// other value does nothing.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::SetVoiceEnabled(int on) {
  if (on == 0 || on == 1)
    sound.voiceOn = on;
}

void MainExecutive::SetEffectsEnabled(int on) {
  // Only the effects: the background voice has a switch of its own.
  if (on == 0 || on == 1)
    sound.effectOn = on;
}

void MainExecutive::SetBgmEnabled(int on) {
  if (on == 1) {
    // Music that already plays goes on (the settings apply the switch on every OK).
    const bool wasOn = sound.bgmOn == 1;
    sound.bgmOn = 1;
    if (sound.bgmFile.bgmIndex != -1 && !(wasOn && sound.bgmFile.bgmPlaying == 1))
      sound.bgmFile.PlayBgm(sound.bgmFile.bgmIndex);
    const int n = sound.currentChannel;
    if (!sound.ValidChannel(n))
      return;
    if (wasOn) {
      StreamChannel& c = *sound.Channel(n);
      std::lock_guard l(c.lock);
      if (c.active == 1)
        return;
    }
    std::vector<std::uint8_t> entry;
    if (lzw.ReadBgmStream(n, entry) == 0)
      return;
    // The current music starts again from its beginning; a track played once still hands over.
    const bool playOnce = sound.handOverPending == 1;
    sound.PrepareChannel(
        n, std::move(entry),
        [&](StreamChannel& c) {
          c.volume = sound.bgmVolume;
          c.active = 1;
          c.isCurrent = 1;
          if (playOnce)
            c.endState = streamPlayOnce;
        },
        true);
  } else if (on == 0) {
    sound.bgmOn = 0;
    sound.bgmFile.StopBgm();
    // The number stays, so that switching on again restarts the same music.
    sound.StopChannel(sound.currentChannel);
  }
}

void MainExecutive::SetBgVoiceEnabled(int on) {
  if (on == 0) {
    sound.bgVoiceOn = 0;
    sound.ReleaseBgVoice();
  } else if (on == 1) {
    sound.bgVoiceOn = 1;
    if (sound.bgVoiceActive == 1)
      StartBgVoice();
  }
}

}  // namespace quill
