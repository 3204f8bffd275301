// The music-file and movie commands, and the holds and input reactions of a playing movie.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdPlayBgmFile() {
  ReadNumberArg("");
  const std::int32_t n = operands.numberArgs[0];
  MusicFilePlayer& file = sound.bgmFile;
  if (n == -1 || n == file.bgmIndex)
    return;
  // While fast-forwarding the file is only remembered; the end of the fast-forward plays it.
  file.bgmIndex = n;
  if (sound.bgmOn != 0 && !Fastforwarding())
    file.PlayBgm(n);
}

void MainExecutive::CmdStopBgmFile() {
  MusicFilePlayer& file = sound.bgmFile;
  file.StopBgm();
  file.bgmPlaying = 0;
  file.bgmIndex = -1;
  file.ReleaseFilterGraph();
}

void MainExecutive::CmdFadeOutBgmFile() {
  if (skipMode != 0 || skipToUnread == 1) {
    CmdStopBgmFile();
    return;
  }
  MusicFilePlayer& file = sound.bgmFile;
  if (file.bgmPlaying != 1 || sound.bgmOn == 0)
    return;
  file.bgmFadeVolume = sound.bgmVolume;
  file.bgmFadeMs = 0;
  file.bgmIndex = -1;
  file.StepBgmFadeOut(0);
}

platform::Rect MainExecutive::MovieRectangle() const {
  if (fullScreen == 1 && scaleBySoftware == 1) {
    return {draw.scaledLeft, draw.scaledTop, draw.scaledLeft + draw.scaledWidth,
            draw.scaledTop + draw.scaledHeight};
  }
  return {0, 0, draw.screenWidth, draw.screenHeight};
}

void MainExecutive::CmdPlayMovie() {
  ReadNumberArg("");
  ReadNumberArg("");
  const std::int32_t n = operands.numberArgs[0];
  const std::int32_t endMode = operands.numberArgs[1];
  if (n == -1 || skipToUnread != 0)
    return;
  if (moviePlayer.Play(n, MovieRectangle()) == 1) {
    moviePlaying = 1;
    moviePlayer.SetEndMode(endMode);
  }
}

void MainExecutive::StopMovieOnInput() {
  if (moviePlaying == 0 || !moviePlayer.StopsOnInput())
    return;
  moviePlayer.Stop();
  moviePlaying = 0;
}

int MainExecutive::TickMediaHolds() {
  if (sound.bgmFile.bgmFading != 0) {
    sound.bgmFile.StepBgmFadeOut(frameMs);
    return 1;
  }
  if (moviePlaying != 0) {
    if (moviePlayer.Poll() == 0)
      return 1;
    moviePlaying = 0;
  }
  return 0;
}

}  // namespace quill
