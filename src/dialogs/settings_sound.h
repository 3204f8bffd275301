// The sound operations the settings dialog previews and applies, in one place: the volumes go
// to the sound object's buffers through these.
#pragma once

#include <cstdint>
#include <vector>

namespace quill {

class LZW;
class Sound;

namespace settings_sound {

// Music volume: the music file, the stream channels and the ducked level follow it.
void SetBgmVolume(Sound& sound, int volume);
void SetBgVoiceVolume(Sound& sound, int volume);
// Restarts the background voice's buffer at its volume, when one plays.
void UpdateBgVoice(Sound& sound);
void StopVoice(Sound& sound);
// Plays voice entry 0 as the test voice; false when it cannot be read or loaded.
bool PlayTestVoice(Sound& sound, LZW& lzw);

}  // namespace settings_sound
}  // namespace quill
