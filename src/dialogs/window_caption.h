// The game's caption, from the system data: the caption of every box the game shows and, with
// auto mode's mark, of its window.
#pragma once

#include <string>

namespace quill {

class WindowCaption {
 public:
  // The system data's caption up to its last 0xFE mark (the whole text without one).
  void Set(const std::string& captionSjis);
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace quill
