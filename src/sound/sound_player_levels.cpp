// The levels as the player sets them in the settings dialog: its previews, what OK applies and
// what Cancel puts back. Each is held to the range a buffer takes.
#include "sound/sound.h"

namespace quill {

void Sound::SetBgmLevel(int level) {
  SetBgmVolume(ClampVolume(level));
  UpdateDuckedVolume();
}

void Sound::SetBgVoiceLevel(int level) {
  // The voice's end restores the saved volume; setting the buffer would lift it under the voice.
  if (bgVoiceMuted != 0)
    bgVoiceSavedVolume = level;
  else if (level != bgVoiceVolume)
    SetBgVoiceVolume(ClampVolume(level));
}

void Sound::PreviewBgVoiceLevel(int level) {
  if (bgVoiceMuted != 0) {
    bgVoiceSavedVolume = level;
    return;
  }
  UpdateBgVoice();
  SetBgVoiceVolume(ClampVolume(level));
}

Sound::PreviewedLevels Sound::MarkPreviewedLevels() const {
  return {bgmVolume, bgVoiceVolume, bgVoiceSavedVolume, voiceVolume};
}

bool Sound::PutBackPreviewedLevels(const PreviewedLevels& before) {
  const bool bgmBack = before.bgm != bgmVolume;
  if (bgmBack)
    SetBgmLevel(before.bgm);
  // Previewed into the buffer, or into the saved volume while a voice lowered it: both go back.
  if (before.bgVoice != bgVoiceVolume)
    SetBgVoiceVolume(ClampVolume(before.bgVoice));
  bgVoiceSavedVolume = before.bgVoiceSaved;
  voiceVolume = before.voice;
  return bgmBack;
}

}  // namespace quill
