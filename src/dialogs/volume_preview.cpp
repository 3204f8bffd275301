// The sound page's live preview: a volume trackbar let go is heard at once; Cancel puts the
// volumes back (EngineDialogs::RunSettingsDialog).
#include "dialogs/settings_pages.h"
#include "dialogs/settings_sound.h"
#include "sound/sound.h"

namespace quill {

void CVolumeSet::OnSliderChanged(platform::DialogHost& host, int id) {
  if (sound == nullptr)
    return;
  const int level = host.TrackbarPos(kPage, id) - kPositionOffset;
  switch (id) {
    case kBgmBar:
      if (level == bgmLevel)
        return;
      settings_sound::SetBgmVolume(*sound, level);
      bgmLevel = level;
      return;
    case kVoiceBar:
      if (level == voiceLevel)
        return;
      settings_sound::StopVoice(*sound);
      sound->SetVoiceVolume(level);
      if (lzw != nullptr && settings_sound::PlayTestVoice(*sound, *lzw))
        voiceLevel = level;
      return;
    case kBgVoiceBar:
      if (level == bgVoiceLevel)
        return;
      // While a voice lowers the background voice the new level waits in the saved volume, which
      // the voice's end restores; setting the buffer would lift it under the voice.
      if (sound->BgVoiceLowered()) {
        sound->SetBgVoiceSavedVolume(level);
      } else {
        settings_sound::UpdateBgVoice(*sound);
        settings_sound::SetBgVoiceVolume(*sound, level);
      }
      bgVoiceLevel = level;
      return;
    default:
      return;  // effects: heard with the next effect
  }
}

}  // namespace quill
