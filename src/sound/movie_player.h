// Movies: one file beside the game played in a media graph, its picture over the game area, until
// its end, the player's input or the window's close, as its end mode says.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/geometry.h"
#include "platform/media.h"
#include "platform/message_box.h"
#include "platform/text_codec.h"
#include "sound/media_open_report.h"

namespace quill {

// How a movie ends (the second operand of the play command).
enum MovieEndMode : int {
  movieToEnd = 0,          // plays to its end; input does not stop it
  movieEndOrInput = 1,     // stops at its end or on input
  movieLoopUntilInput = 2  // starts again at its end until input stops it
};

class MoviePlayer {
 public:
  MoviePlayer() = default;
  ~MoviePlayer();
  MoviePlayer(const MoviePlayer&) = delete;
  MoviePlayer& operator=(const MoviePlayer&) = delete;

  void UseServices(platform::MediaService& media, platform::MessageBoxService& messageBox,
                   const platform::TextCodec& codec);
  void BuildPaths(const std::string& folder, const std::vector<std::string>& namesSjis,
                  const platform::TextCodec& codec);

  // Opens movie n with its picture over rect of the window and runs it: 1, or 0 when it does
  // not play (no such number, the media service failed, the file does not open).
  int Play(int n, const platform::Rect& rect);
  // 1 when the movie has ended and was closed; a movie that loops is rewound instead.
  int Poll();
  void Stop();
  void Release();
  void ReleaseIfPlaying();
  void SetVolume(int v);
  // An end mode from a script: one outside the three is played to its end.
  void SetEndMode(int mode);
  // Keeps a playing movie's pictures and sound going while the game loop is held (the 100 ms
  // timer calls it); its end is still found by Poll.
  void Pump();
  // A movie plays that input may stop (end modes 1 and 2).
  bool StopsOnInput() const;
  // A click, the Home key or a page skip ends a movie of end mode 1 or 2.
  void StopOnInput();
  // A movie was started and has not ended: it holds the script and the player's input.
  bool Playing() const { return playing != 0; }
  // The tick's hold: true while a playing movie has not ended (Poll).
  bool Holds();

  // The level of a movie's sound (the music's).
  int Volume() const { return volume; }
  // The media service failed once: no movie is tried again.
  bool MediaFailed() const { return directShowFailed != 0; }
  // The playing movie's position and end; false when there is none or it cannot tell.
  bool GetPositions(platform::MediaTime* current, platform::MediaTime* stop);
  // One full path per movie number.
  void SetPaths(std::vector<MediaPath> paths) { moviePaths = std::move(paths); }

 private:
  std::vector<MediaPath> moviePaths;
  std::unique_ptr<platform::MediaGraph> movieGraph;
  int playing = 0;
  MovieEndMode endMode = movieToEnd;
  int directShowFailed = 0;
  int volume = -2000;
  platform::MediaService* media_ = nullptr;
  platform::MessageBoxService* messageBox_ = nullptr;
  MediaOpenReport openReport_;
};

}  // namespace quill
