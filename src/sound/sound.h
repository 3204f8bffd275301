// The engine's sound object: the player's sound settings (switches and volumes) that the global
// save keeps and the settings change; the device, clips and music channels build on these.
#pragma once

#include <cstdint>

#include "save/c_data.h"
#include "sound/music_file_player.h"

namespace quill {

class Sound : public CData {
 public:
  // Volumes are hundredths of a decibel, from silence to full.
  static constexpr int kSilentVolume = -10000;
  static constexpr int kFullVolume = 0;
  static constexpr int kDefaultVolume = -2000;

  Sound();

  // The sound blob of a save image (sound_save.cpp).
  void Save() override;
  void Load() override;

  // Recomputes the music level used while a voice plays (0.9 of the span above silence).
  void UpdateDuckedVolume();
  // A volume from outside (a file, a dialog) held to the range a buffer accepts.
  static int ClampVolume(std::int64_t volume);

  int bgmOn = 1;
  int skipVoiceOnPage = 0;
  int voiceOn = 1;
  int effectOn = 1;
  int bgVoiceOn = 1;
  int bgmVolume = kDefaultVolume;
  int voiceVolume = kDefaultVolume;
  int effectVolume = kDefaultVolume;
  int bgVoiceVolume = kDefaultVolume;
  int bgVoiceSavedVolume = kDefaultVolume;
  int duckOn = 1;
  int duckedVolume = 0;
  int bgVoiceMuted = 0;
  // The volume of music files and movies.
  int movieVolume = kDefaultVolume;
  // The music file (sound/music_file_player.h).
  MusicFilePlayer bgmFile{*this};
};

}  // namespace quill
