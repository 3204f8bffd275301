// Music files and movies that do not open: each file is named to the player once (a box, copied
// to standard error with the reason), and the game goes on without it.
#pragma once

#include <set>
#include <string>

#include "platform/message_box.h"
#include "platform/text_codec.h"

namespace quill {

class MediaOpenReport {
 public:
  void UseServices(platform::MessageBoxService& messageBox, const platform::TextCodec& codec);
  // After a failed open of path with the media graph's result; nothing for a path reported
  // before. An empty path is a name that leads out of the game folder: standard error only.
  void Report(const std::string& path, int result);

 private:
  platform::MessageBoxService* messageBox_ = nullptr;
  const platform::TextCodec* codec_ = nullptr;
  std::set<std::string> reported_;
};

}  // namespace quill
