#include "sound/music_file_player.h"

#include <algorithm>

#include "resources/engine_strings.h"
#include "sound/media_paths.h"
#include "sound/sound.h"

namespace quill {
namespace {

// Half a millisecond of playing before a silent start is raised.
constexpr platform::MediaTime kRaiseAfter = 5000;
constexpr int kFadeStepMs = 25;
constexpr int kFadeStepVolume = 100;
constexpr int kFadeMaxSteps = 50;

}  // namespace

void MusicFilePlayer::UseServices(platform::MediaService& media,
                                  platform::MessageBoxService& messageBox,
                                  const platform::TextCodec& codec) {
  media_ = &media;
  messageBox_ = &messageBox;
  openReport_.UseServices(messageBox, codec);
}

void MusicFilePlayer::BuildBgmPaths(const std::string& folder,
                                    const std::vector<std::string>& namesSjis,
                                    const platform::TextCodec& codec) {
  SetPaths(BuildMediaPaths(folder, namesSjis, codec));
}

void MusicFilePlayer::CreateFilterGraph() {
  if (bgmGraphFailed != 0)
    return;
  if (media_ != nullptr)
    bgmGraph = media_->CreateGraph();
  if (bgmGraph)
    return;
  if (messageBox_ != nullptr)
    messageBox_->Show(resources::kMediaFailedText, "", platform::MB_OK | platform::kReportOnStderr);
  bgmGraphFailed = 1;
}

void MusicFilePlayer::ReleaseFilterGraph() {
  bgmGraph.reset();
}

int MusicFilePlayer::OpenBgmFile(int n) {
  if (n < 0 || static_cast<std::size_t>(n) >= bgmPaths.size() || !bgmGraph)
    return -1;
  bgmIndex = n;
  return bgmGraph->RenderFile(bgmPaths[static_cast<std::size_t>(n)].path);
}

void MusicFilePlayer::PlayBgm(int n) {
  if (bgmGraphFailed != 0 || n < 0)
    return;
  if (bgmPlaying != 0)
    StopBgm();
  ReleaseFilterGraph();
  CreateFilterGraph();
  // Without a graph there is nothing to open; the failure was reported once.
  if (!bgmGraph) {
    bgmPlaying = 0;
    return;
  }
  if (const int opened = OpenBgmFile(n); opened != 0) {
    // A file that does not open is not playing, so nothing loops or is saved as playing.
    bgmPlaying = 0;
    // A number outside the list names no file; a file of the list is named to the player.
    if (static_cast<std::size_t>(n) < bgmPaths.size())
      openReport_.Report(bgmPaths[static_cast<std::size_t>(n)], opened);
    return;
  }
  RunBgm();
  bgmRaised = 0;
}

void MusicFilePlayer::RunBgm() {
  if (!bgmGraph)
    return;
  bgmGraph->Run();
  bgmGraph->SetVolume(platform::MediaGraph::kMinVolume);
  bgmPlaying = 1;
}

void MusicFilePlayer::StopBgm() {
  if (bgmGraph)
    bgmGraph->Stop();
  bgmFadeSteps = 0;
}

int MusicFilePlayer::CheckBgmEnd() {
  if (!bgmGraph || bgmPlaying == 0 || sound_.BgmOn() == 0)
    return 0;
  platform::MediaTime current = 0, stop = 0;
  if (!bgmGraph->GetPositions(&current, &stop))
    return 0;
  if (bgmFading == 0 && current > kRaiseAfter && bgmRaised == 0) {
    bgmGraph->SetVolume(sound_.BgmVolume());
    bgmRaised = 1;
  }
  return current == stop ? 1 : 0;
}

void MusicFilePlayer::RewindBgm() {
  platform::MediaTime earliest = 0, latest = 0;
  if (!GetBgmAvailable(&earliest, &latest))
    return;
  SetBgmPositions(0, latest, false);
}

bool MusicFilePlayer::SetBgmPositions(platform::MediaTime current, platform::MediaTime stop,
                                      bool keepStop) {
  return bgmGraph && bgmGraph->SetPositions(current, stop, keepStop);
}

bool MusicFilePlayer::GetBgmPositions(platform::MediaTime* current, platform::MediaTime* stop) {
  return bgmGraph && bgmGraph->GetPositions(current, stop);
}

bool MusicFilePlayer::GetBgmAvailable(platform::MediaTime* earliest, platform::MediaTime* latest) {
  return bgmGraph && bgmGraph->GetAvailable(earliest, latest);
}

void MusicFilePlayer::StopAndForget() {
  StopBgm();
  bgmPlaying = 0;
  bgmIndex = -1;
  ReleaseFilterGraph();
}

void MusicFilePlayer::StartFadeOut(int volume) {
  bgmFadeVolume = volume;
  bgmFadeMs = 0;
  bgmIndex = -1;
  StepBgmFadeOut(0);
}

void MusicFilePlayer::Restore(int playing, int index, bool musicOn) {
  bgmPlaying = playing != 0 ? 1 : 0;
  if (musicOn && bgmPlaying == 1 && index != -1) {
    StopBgm();
    PlayBgm(index);
  } else {
    if (musicOn)
      StopBgm();
    // The saved number in every case, so that the file that played before the load is not
    // taken for the one playing now.
    bgmIndex = index;
  }
}

void MusicFilePlayer::StepBgmFadeOut(int ms) {
  if (bgmPlaying == 0) {
    bgmFading = 0;
    return;
  }
  bgmFadeMs += ms;
  bgmFading = 1;
  if (bgmFadeMs < kFadeStepMs)
    return;
  bgmFadeMs = 0;
  bgmFadeVolume = Volume();
  ++bgmFadeSteps;
  if (bgmFadeVolume <= platform::MediaGraph::kMinVolume || bgmFadeSteps >= kFadeMaxSteps) {
    bgmFading = 0;
    StopBgm();
    return;
  }
  SetVolume(bgmFadeVolume - kFadeStepVolume);
}

void MusicFilePlayer::SetVolume(int volume) {
  if (bgmGraph)
    bgmGraph->SetVolume(volume);
}

int MusicFilePlayer::Volume() const {
  // Without a graph the file counts as silent, so a fade-out ends at once.
  return bgmGraph ? bgmGraph->Volume() : platform::MediaGraph::kMinVolume;
}

void MusicFilePlayer::Pump() {
  if (!bgmGraph || bgmPlaying == 0)
    return;
  bgmGraph->GetPositions(nullptr, nullptr);
  // A file at its end starts again here too, so the music goes on under a dialog.
  Update();
}

int MusicFilePlayer::MsToNextUpdate() {
  if (!bgmGraph || bgmPlaying == 0 || sound_.BgmOn() == 0)
    return -1;
  if (bgmFading == 0 && bgmRaised == 0)
    return 1;
  platform::MediaTime current = 0, stop = 0;
  if (!bgmGraph->GetPositions(&current, &stop))
    return -1;
  // The decoder keeps a quarter of a second ahead of the sound; feed it well before that ends.
  constexpr platform::MediaTime kFeedEvery = platform::kMediaUnitsPerSecond / 20;
  const platform::MediaTime left = std::clamp<platform::MediaTime>(stop - current, 0, kFeedEvery);
  return std::max(1, static_cast<int>(left * 1000 / platform::kMediaUnitsPerSecond));
}

void MusicFilePlayer::Update() {
  if (CheckBgmEnd() == 1 && sound_.BgmOn() == 1) {
    RewindBgm();
    RunBgm();
    bgmRaised = 0;
  }
}

}  // namespace quill
