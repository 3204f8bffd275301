// Music files and movies that do not open: each file is named to the player once (a box, copied
// to standard error with the reason), and the game goes on without it.
#pragma once

#include <set>
#include <string>
#include <utility>

#include "platform/message_box.h"
#include "platform/text_codec.h"
#include "sound/media_paths.h"

namespace quill {

class MediaOpenReport {
 public:
  void UseServices(platform::MessageBoxService& messageBox, const platform::TextCodec& codec);
  // After a failed open of file with the media graph's result; nothing for a file reported
  // before. A file without a path is a name that leads out of the game folder: standard error
  // only, naming the name.
  void Report(const MediaPath& file, int result);

 private:
  platform::MessageBoxService* messageBox_ = nullptr;
  const platform::TextCodec* codec_ = nullptr;
  // The paths reported, and the names of no path.
  std::set<std::pair<std::string, std::string>> reported_;
};

}  // namespace quill
