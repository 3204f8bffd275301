// One usable font of the message window: a logical-font record in the LOGFONTA layout.
#pragma once

#include <cstring>

#include "platform/fonts.h"

namespace quill {

struct FontEntry : platform::LogFont {
  FontEntry() = default;
  explicit FontEntry(const platform::LogFont& lf) { *this = lf; }
  FontEntry(const FontEntry& other) : platform::LogFont() { *this = other; }
  // Copies the numbers, and the face name as a zero-terminated string of at most 32 bytes.
  FontEntry& operator=(const platform::LogFont& other) {
    if (this == &other)
      return *this;
    const char* name = other.faceName;
    static_cast<platform::LogFont&>(*this) = other;
    std::memset(faceName, 0, sizeof faceName);
    std::memcpy(faceName, name, strnlen(name, sizeof faceName - 1));
    return *this;
  }
  FontEntry& operator=(const FontEntry& other) {
    return *this = static_cast<const platform::LogFont&>(other);
  }
};
static_assert(sizeof(FontEntry) == 60);

}  // namespace quill
