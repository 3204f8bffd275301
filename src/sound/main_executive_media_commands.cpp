// The music-file and movie commands.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdPlayBgmFile() {
  cursor.ReadNumberArg("");
  sound.PlayMusicFile(operands.numberArgs[0], fastForward.Active());
}

void MainExecutive::CmdStopBgmFile() {
  sound.StopMusicFile();
}

void MainExecutive::CmdFadeOutBgmFile() {
  if (fastForward.SkipMode() != 0 || fastForward.SkipToUnread() == 1)
    sound.StopMusicFile();
  else
    sound.FadeOutMusicFile();
}

void MainExecutive::CmdPlayMovie() {
  cursor.ReadNumberArg("");
  cursor.ReadNumberArg("");
  const std::int32_t n = operands.numberArgs[0];
  const std::int32_t endMode = operands.numberArgs[1];
  // Both numbers are read by now, so the cursor is past them even when no movie plays. An n of -1
  // asks for none, and a nonzero SkipToUnread drops the movie.
  if (n == -1 || fastForward.SkipToUnread() != 0)
    return;
  // The game area on the window: the scaled picture in full screen by scaling.
  const bool scaled = playerSettings.FullScreen() == 1 && playerSettings.ScaleBySoftware() == 1;
  const PictureGeometry& p = draw.Presentation().picture;
  // Rect takes edges, not sizes: a picture at left 240 and 1440 wide has its right edge at 1680.
  const platform::Rect rect =
      scaled ? platform::Rect{p.left, p.top, p.left + p.width, p.top + p.height}
             : platform::Rect{0, 0, draw.Width(), draw.Height()};
  // Play does not set the end mode itself, so it is stored here, and only for a movie that
  // started.
  if (moviePlayer.Play(n, rect) == 1)
    moviePlayer.SetEndMode(endMode);
}

}  // namespace quill
