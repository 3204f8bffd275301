// The player's sound switches, as the settings and the global save set them: 1 on, 0 off, any
// other value does nothing.
#include "archive/lzw.h"
#include "sound/sound.h"

namespace quill {

void Sound::SetVoiceEnabled(int on) {
  if (on == 0 || on == 1)
    voiceOn = on;
}

void Sound::SetEffectsEnabled(int on) {
  // Only the effects: the background voice has a switch of its own.
  if (on == 0 || on == 1)
    effectOn = on;
}

void Sound::SetBgmEnabled(LZW& lzw, int on) {
  if (on == 1) {
    // Music that already plays goes on (the settings apply the switch on every OK).
    const bool wasOn = bgmOn == 1;
    bgmOn = 1;
    if (!(wasOn && bgmFile.Playing()))
      bgmFile.PlayRemembered();
    const int n = currentChannel;
    if (!ValidChannel(n))
      return;
    if (wasOn) {
      StreamChannel& c = *Channel(n);
      const auto l = c.Lock();
      if (c.Active())
        return;
    }
    // The current music starts again from its beginning; a track played once still hands over.
    const bool playOnce = handOverPending == 1;
    StartStream(lzw, n, [&](StreamChannel& c) {
      if (playOnce)
        c.PlayOnce();
    });
  } else if (on == 0) {
    bgmOn = 0;
    bgmFile.StopBgm();
    // The number stays, so that switching on again restarts the same music.
    StopChannel(currentChannel);
  }
}

void Sound::SetBgVoiceEnabled(LZW& lzw, int on) {
  if (on == 0) {
    bgVoiceOn = 0;
    ReleaseBgVoice();
  } else if (on == 1) {
    bgVoiceOn = 1;
    if (bgVoiceActive == 1)
      StartBgVoice(lzw);
  }
}

}  // namespace quill
