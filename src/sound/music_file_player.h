// The music file: one file beside the game played in a media graph of its own. It starts silent,
// is raised to the music level once half a millisecond has played, loops by rewinding at its
// end, and has a fade-out of its own that the tick steps.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/media.h"
#include "platform/message_box.h"
#include "platform/text_codec.h"
#include "sound/media_open_report.h"

namespace quill {

class Sound;

class MusicFilePlayer {
 public:
  // Reads the music switch and level from sound.
  explicit MusicFilePlayer(const Sound& sound) : sound_(sound) {}
  MusicFilePlayer(const MusicFilePlayer&) = delete;
  MusicFilePlayer& operator=(const MusicFilePlayer&) = delete;

  void UseServices(platform::MediaService& media, platform::MessageBoxService& messageBox,
                   const platform::TextCodec& codec);
  void BuildBgmPaths(const std::string& folder, const std::vector<std::string>& namesSjis,
                     const platform::TextCodec& codec);

  // A new graph, unless the media service failed once (its message is shown that once).
  void CreateFilterGraph();
  void ReleaseFilterGraph();
  // -1 for a number outside the path list or without a graph; else the open's result (0 ok).
  int OpenBgmFile(int n);
  // Plays file n in a fresh graph, silent at first.
  void PlayBgm(int n);
  void RunBgm();
  // Stops the file; bgmPlaying stays as it is.
  void StopBgm();
  // 1 at the file's end; raises a silent start to the music level after 0.5 ms.
  int CheckBgmEnd();
  void RewindBgm();
  bool SetBgmPositions(platform::MediaTime current, platform::MediaTime stop, bool keepStop);
  bool GetBgmPositions(platform::MediaTime* current, platform::MediaTime* stop);
  bool GetBgmAvailable(platform::MediaTime* earliest, platform::MediaTime* latest);
  // The fade-out's step with the frame time: 1 dB per 25 ms, stopping at the 50th step.
  void StepBgmFadeOut(int ms);
  // The file's own volume (while a graph exists).
  void SetVolume(int volume);
  int Volume() const;
  // The sound update's music-file step: a file at its end starts again, silent.
  void Update();
  // Keeps a running file decoding, its sound fed and its loop going while the game loop is held
  // (a dialog or a message box is open); the 100 ms timer calls it.
  void Pump();
  // Milliseconds until Update has something to do for a playing file (its end, its raise to
  // the music level, the decoder's next feed), at least 1; -1 while no file plays.
  int MsToNextUpdate();

  // The commands' steps. File n is remembered; stopping forgets it and lets the graph go; a
  // fade-out from volume forgets it and takes its first step.
  void Remember(int n) { bgmIndex = n; }
  // The remembered file from its start (a number of no file plays nothing).
  void PlayRemembered() { PlayBgm(bgmIndex); }
  void StopAndForget();
  void StartFadeOut(int volume);
  // A save image's state: the file it plays starts again; one that does not play is only
  // remembered. With music switched off nothing starts or stops.
  void Restore(int playing, int index, bool musicOn);
  bool Fading() const { return bgmFading != 0; }
  bool HasGraph() const { return bgmGraph != nullptr; }
  // The file plays (or a save image said it did); the number remembered, -1 for none; a start
  // raised to the music level; the media service failed and nothing is tried again.
  bool Playing() const { return bgmPlaying != 0; }
  int RememberedFile() const { return bgmIndex; }
  bool Raised() const { return bgmRaised != 0; }
  bool MediaFailed() const { return bgmGraphFailed != 0; }
  // The files' paths by number (BuildBgmPaths makes them from the archive's names).
  void SetPaths(std::vector<MediaPath> paths) { bgmPaths = std::move(paths); }

 private:
  std::unique_ptr<platform::MediaGraph> bgmGraph;
  std::vector<MediaPath> bgmPaths;
  int bgmPlaying = 0;
  int bgmIndex = -1;
  int bgmRaised = 0;
  int bgmGraphFailed = 0;
  int bgmFadeVolume = -10000;
  int bgmFadeMs = 0;
  int bgmFading = 0;
  int bgmFadeSteps = 0;

  const Sound& sound_;
  platform::MediaService* media_ = nullptr;
  platform::MessageBoxService* messageBox_ = nullptr;
  MediaOpenReport openReport_;
};

}  // namespace quill
