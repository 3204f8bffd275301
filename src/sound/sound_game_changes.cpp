// What loading a save image and starting a new game ask of the sound: before an image is
// applied every music stream stops and its worker is joined, and the voice, the effect and the
// background voice go; after it the background voice and the image's current music stream
// start again. A new game stops the voice, the effect and the music file; the music a voice
// lowered comes back in both.
#include "archive/lzw.h"
#include "sound/sound.h"

namespace quill {

void Sound::SilenceForLoad() {
  for (int i = 0; i < static_cast<int>(channels.size()); ++i)
    StopAndJoinChannel(i);
  StopVoice();
  RestoreMusicAfterVoice();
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
    bool active = false;
    bool current = false;
    {
      // Half a pair of flags plays nothing: the channel is idle.
      const auto l = c.Lock();
      active = c.Active();
      current = c.Current();
      if (active != current)
        c.Stop();
    }
    if (active && current) {
      currentChannel = i;
      if (StartStream(lzw, i, [](StreamChannel&) {}) == 0) {
        const auto l = c.Lock();
        c.Stop();
      }
      return;
    }
  }
}

void Sound::ResetForNewGame() {
  voicePlaying = 0;
  StopVoice();
  // The streams play on into the new game: at their level, not at the old voice's.
  RestoreMusicAfterVoice();
  ReleaseSe();
  StopMusicFile();
}

}  // namespace quill
