// The sound object's blob in a save image: the music file, the background voice, and which
// stream channels play, as little-endian 32-bit values.
#include <optional>

#include "sound/sound.h"

namespace quill {

void Sound::Save() {
  BeginSave();
  AppendInt32(bgmFile.Playing() ? 1 : 0);
  AppendInt32(bgmFile.RememberedFile());
  AppendInt32(bgVoiceIndex);
  AppendInt32(bgVoiceActive);
  for (std::size_t i = 0; i < channels.size(); ++i) {
    StreamChannel& c = *channels[i];
    std::int32_t active = 0;
    std::int32_t current = 0;
    {
      const auto l = c.Lock();
      active = c.Active() ? 1 : 0;
      current = c.Current() ? 1 : 0;
      if (handOverPending == 1) {
        // Saved as if the hand-over had happened: the track played once is over, whichever of
        // its end states it is in, and the queued channel is the music.
        if (c.PlayingOnce()) {
          active = current = 0;
        } else if (static_cast<int>(i) == queuedChannel) {
          active = current = 1;
        }
      }
    }
    AppendInt32(active);
    AppendInt32(current);
  }
  AppendInt32(handOverPending == 1 ? queuedChannel : currentChannel);
}

void Sound::Load() {
  std::int32_t playing = bgmFile.Playing() ? 1 : 0;
  std::int32_t savedIndex = bgmFile.RememberedFile();
  ReadInt32(playing);
  ReadInt32(savedIndex);
  ReadInt32(bgVoiceIndex);
  ReadInt32(bgVoiceActive);
  bgVoiceActive = bgVoiceActive != 0 ? 1 : 0;
  SetBgmVolume(bgmVolume);
  bgmFile.Restore(playing, savedIndex, bgmOn == 1);
  // The music of the running game ends here: no hand-over, no worker, no play-once state
  // survives into the loaded one.
  handOverPending = 0;
  queuedChannel = -1;
  for (std::size_t i = 0; i < channels.size(); ++i) {
    StopAndJoinChannel(static_cast<int>(i));
    StreamChannel& c = *channels[i];
    std::int32_t active = 0;
    std::int32_t current = 0;
    const bool haveActive = ReadInt32(active);
    const bool haveCurrent = ReadInt32(current);
    const auto l = c.Lock();
    c.Restore(haveActive ? std::optional(active) : std::nullopt,
              haveCurrent ? std::optional(current) : std::nullopt);
  }
  std::int32_t current = currentChannel;
  if (ReadInt32(current))
    currentChannel = ValidChannel(current) ? current : -1;
}

}  // namespace quill
