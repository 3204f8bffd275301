// The music-file commands and the steps the tick and an action sequence ask of the file.
#include "sound/sound.h"

namespace quill {

void Sound::PlayMusicFile(int n, bool fastForwarding) {
  if (n == -1 || n == bgmFile.RememberedFile())
    return;
  // While fast-forwarding the file is only remembered; the end of the fast-forward plays it.
  bgmFile.Remember(n);
  if (bgmOn != 0 && !fastForwarding)
    bgmFile.PlayBgm(n);
}

void Sound::StopMusicFile() {
  bgmFile.StopAndForget();
}

void Sound::FadeOutMusicFile() {
  if (bgmFile.Playing() && bgmOn != 0)
    bgmFile.StartFadeOut(bgmVolume);
}

bool Sound::StepMusicFileFade(int ms) {
  if (!bgmFile.Fading())
    return false;
  bgmFile.StepBgmFadeOut(ms);
  return true;
}

void Sound::ReplayMusicFile() {
  if (bgmOn != 0)
    bgmFile.PlayRemembered();
}

void Sound::LoopMusicFile() {
  if (bgmFile.CheckBgmEnd() == 1) {
    bgmFile.RewindBgm();
    bgmFile.RunBgm();
  }
}

}  // namespace quill
