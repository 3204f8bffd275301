// The music-file commands and the steps the tick and an action sequence ask of the file.
#include "sound/sound.h"

namespace quill {

void Sound::PlayMusicFile(int n, bool fastForwarding) {
  MusicFilePlayer& file = bgmFile;
  if (n == -1 || n == file.bgmIndex)
    return;
  // While fast-forwarding the file is only remembered; the end of the fast-forward plays it.
  file.bgmIndex = n;
  if (bgmOn != 0 && !fastForwarding)
    file.PlayBgm(n);
}

void Sound::StopMusicFile() {
  MusicFilePlayer& file = bgmFile;
  file.StopBgm();
  file.bgmPlaying = 0;
  file.bgmIndex = -1;
  file.ReleaseFilterGraph();
}

void Sound::FadeOutMusicFile() {
  MusicFilePlayer& file = bgmFile;
  if (file.bgmPlaying != 1 || bgmOn == 0)
    return;
  file.bgmFadeVolume = bgmVolume;
  file.bgmFadeMs = 0;
  file.bgmIndex = -1;
  file.StepBgmFadeOut(0);
}

bool Sound::StepMusicFileFade(int ms) {
  if (bgmFile.bgmFading == 0)
    return false;
  bgmFile.StepBgmFadeOut(ms);
  return true;
}

void Sound::ReplayMusicFile() {
  if (bgmOn != 0)
    bgmFile.PlayBgm(bgmFile.bgmIndex);
}

void Sound::LoopMusicFile() {
  if (bgmFile.CheckBgmEnd() == 1) {
    bgmFile.RewindBgm();
    bgmFile.RunBgm();
  }
}

}  // namespace quill
