/*
 * Plays one movie at a time through a media graph that is created for each Play and dropped when
 * the movie ends or is replaced. Play starts the graph, and Poll, called repeatedly, notices the
 * end and either loops the movie or stops it. The playing flag and the end mode are shared by
 * these and by the input handling, which can stop only movies whose mode allows it. UseServices
 * and BuildPaths must come before the first Play.
 */
#include "sound/movie_player.h"

#include "resources/engine_strings.h"
#include "sound/media_paths.h"

namespace quill {

MoviePlayer::~MoviePlayer() {
  if (movieGraph)
    Release();
}

void MoviePlayer::UseServices(platform::MediaService& media,
                              platform::MessageBoxService& messageBox,
                              const platform::TextCodec& codec) {
  media_ = &media;
  messageBox_ = &messageBox;
  openReport_.UseServices(messageBox, codec);
}

void MoviePlayer::BuildPaths(const std::string& folder, const std::vector<std::string>& namesSjis,
                             const platform::TextCodec& codec) {
  moviePaths = BuildMediaPaths(folder, namesSjis, codec);
}

int MoviePlayer::Play(int n, const platform::Rect& rect) {
  // Once a graph could not be created, directShowFailed turns away every later movie here, so the
  // failure box shows only once.
  if (n < 0 || static_cast<std::size_t>(n) >= moviePaths.size() || directShowFailed != 0)
    return 0;
  if (movieGraph)
    Release();
  if (media_ != nullptr)
    movieGraph = media_->CreateGraph();
  if (!movieGraph) {
    if (messageBox_ != nullptr)
      messageBox_->Show(resources::kMediaFailedText, "",
                        platform::MB_OK | platform::kReportOnStderr);
    directShowFailed = 1;
    return 0;
  }
  // A movie that does not open does not play: nothing would ever end it.
  const MediaPath& file = moviePaths[static_cast<std::size_t>(n)];
  // The path may be empty for a name outside the game folder; the report then gives the name
  // instead.
  if (const int opened = movieGraph->RenderFile(file.path); opened != 0) {
    movieGraph.reset();
    openReport_.Report(file, opened);
    return 0;
  }
  movieGraph->SetVideoWindow(rect);
  // The volume is kept in the player because each movie gets a new graph, which has to be told it
  // again.
  movieGraph->SetVolume(volume);
  movieGraph->Run();
  playing = 1;
  return 1;
}

int MoviePlayer::Poll() {
  if (playing == 0)
    return 0;
  platform::MediaTime current = 0, stop = 0;
  // A graph that cannot tell its position has ended: the script must not wait for ever.
  const bool known = movieGraph && movieGraph->GetPositions(&current, &stop);
  if (known && current != stop)
    return 0;
  // Looping needs a known position; a graph that cannot give one falls through to the stop even in
  // this mode.
  if (known && endMode == movieLoopUntilInput) {
    movieGraph->SetPositions(0, 0, true);
    movieGraph->Run();
    return 0;
  }
  Stop();
  playing = 0;
  return 1;
}

void MoviePlayer::Stop() {
  if (movieGraph)
    Release();
  playing = 0;
  // The mode goes back to the default so that a looping movie does not pass its mode on to the
  // next one.
  endMode = movieToEnd;
}

void MoviePlayer::Release() {
  if (!movieGraph)
    return;
  movieGraph->Stop();
  movieGraph->HideVideo();
  movieGraph.reset();
}

void MoviePlayer::ReleaseIfPlaying() {
  if (playing != 0)
    Release();
}

void MoviePlayer::SetVolume(int v) {
  volume = v;
  if (movieGraph)
    movieGraph->SetVolume(v);
}

void MoviePlayer::SetEndMode(int mode) {
  // Any number other than the two input modes, such as an unknown one from the script, plays to
  // the end.
  endMode = mode == movieEndOrInput || mode == movieLoopUntilInput ? static_cast<MovieEndMode>(mode)
                                                                   : movieToEnd;
}

void MoviePlayer::Pump() {
  // The positions are not wanted and the result is dropped, so unlike Poll this neither ends nor
  // loops the movie.
  if (movieGraph && playing != 0)
    movieGraph->GetPositions(nullptr, nullptr);
}

bool MoviePlayer::StopsOnInput() const {
  return playing != 0 && (endMode == movieEndOrInput || endMode == movieLoopUntilInput);
}

bool MoviePlayer::GetPositions(platform::MediaTime* current, platform::MediaTime* stop) {
  return movieGraph && movieGraph->GetPositions(current, stop);
}

void MoviePlayer::StopOnInput() {
  if (StopsOnInput())
    Stop();
}

bool MoviePlayer::Holds() {
  // Asking has effects: Poll may stop a finished movie or restart a looping one before the answer
  // is given.
  return playing != 0 && Poll() == 0;
}

}  // namespace quill
