// The sound page's live preview: a volume trackbar let go is heard at once; Cancel puts the
// volumes back (EngineDialogs::RunSettingsDialog).
#include "dialogs/settings_pages.h"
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
      sound->SetBgmLevel(level);
      bgmLevel = level;
      return;
    case kVoiceBar:
      if (level == voiceLevel)
        return;
      sound->SetVoiceVolume(level);
      if (lzw != nullptr && sound->PlayTestVoice(*lzw))
        voiceLevel = level;
      return;
    case kBgVoiceBar:
      if (level == bgVoiceLevel)
        return;
      sound->PreviewBgVoiceLevel(level);
      bgVoiceLevel = level;
      return;
    default:
      return;  // effects: heard with the next effect
  }
}

}  // namespace quill
