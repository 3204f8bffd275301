// The media service: music files and movies that lie as ordinary files beside the game, played
// in graphs of their own (one open file each).
//
// Contracts the engine relies on:
// - Positions are in units of 100 ns. While a graph runs its current position moves with time;
//   Stop holds it where it is, Run goes on from there.
// - At the end the current position equals the stop position exactly and stays there (the graph
//   keeps "running"). The end comes at the stop position or where the file's streams end,
//   whichever is first, so a file whose container promises more than its streams hold still
//   ends; the stop position then becomes that end.
// - The volume is in hundredths of a decibel, -10000 (silence) to 0; other values are refused.
// - A movie's picture is drawn, scaled to the rectangle given, into the window's client area
//   over whatever the engine presents there; input to the window goes on reaching the engine.
//   Hiding the picture (or releasing the graph) brings back what the engine presented under it.
// - Graphs are used from the user-interface thread only. A graph moves on (decodes, feeds its
//   sound, shows the frame due) whenever it is asked for its positions, which the engine does
//   every pass while something plays.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/geometry.h"

namespace quill::platform {

// 100 ns units.
using MediaTime = std::int64_t;
inline constexpr MediaTime kMediaUnitsPerSecond = 10'000'000;

class MediaGraph {
 public:
  static constexpr int kMinVolume = -10000;
  static constexpr int kMaxVolume = 0;
  // RenderFile's results other than success.
  static constexpr int kFileNotFound = -1;
  static constexpr int kCannotPlay = -2;

  virtual ~MediaGraph() = default;

  // Opens the file at path (a path of the file system, UTF-8) for playing, stopped at position
  // 0. 0 on success; kFileNotFound or kCannotPlay (no stream that can be decoded) otherwise.
  // A graph opens one file.
  virtual int RenderFile(const std::string& path) = 0;
  virtual void Run() = 0;
  virtual void Stop() = 0;
  // False (volume unchanged) outside kMinVolume..kMaxVolume.
  virtual bool SetVolume(int hundredthsOfDecibel) = 0;
  virtual int Volume() const = 0;

  // False when no file is open.
  virtual bool GetPositions(MediaTime* current, MediaTime* stop) = 0;
  // The span that can be played: 0 to the length of the file.
  virtual bool GetAvailable(MediaTime* earliest, MediaTime* latest) = 0;
  // Moves the current position (absolute); keepStop leaves the stop position as it is.
  virtual bool SetPositions(MediaTime current, MediaTime stop, bool keepStop) = 0;

  // Draws the file's pictures into (x, y, w, h) of the window's client area. Nothing for a
  // file without pictures.
  virtual void SetVideoWindow(const Rect& rect) = 0;
  virtual void HideVideo() = 0;
};

class MediaService {
 public:
  virtual ~MediaService() = default;
  // A new, empty graph; null when the media system cannot start.
  virtual std::unique_ptr<MediaGraph> CreateGraph() = 0;
};

}  // namespace quill::platform
