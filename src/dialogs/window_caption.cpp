/*
 * Keeps the caption's text, searching from the end so that earlier 0xFE bytes stay.
 */
#include "dialogs/window_caption.h"

namespace quill {

void WindowCaption::Set(const std::string& captionSjis) {
  const std::size_t end = captionSjis.rfind('\xFE');
  text_ = end == std::string::npos ? captionSjis : captionSjis.substr(0, end);
}

}  // namespace quill
