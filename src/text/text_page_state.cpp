/*
 * Resets or copies a page's layout state by whole-struct assignment, so a new field is included
 * unless it is carried over by name.
 */
#include "text/text_page_state.h"

namespace quill {

void TextPageState::Reset() {
  TextPageState fresh;
  fresh.areaTop = areaTop;
  fresh.areaLeft = areaLeft;
  fresh.areaRight = areaRight;
  fresh.areaBottom = areaBottom;
  fresh.usedHeight = usedHeight;
  *this = fresh;
}

void TextPageState::CopyFrom(const TextPageState& other) {
  // Saved first, because the assignment overwrites it.
  const std::int32_t keptHeight = usedHeight;
  *this = other;
  usedHeight = keptHeight;
}

}  // namespace quill
