// The window's large icon: the application icon drawn at 128 pixels, for task switchers and
// docks. Its pixels are written at build time by tools/icons, from the same drawing as the
// installed icons.
#pragma once

#include "platform/window.h"

namespace quill::resources {

inline constexpr int kLargeIconSize = 128;

platform::WindowIcon LoadLargeIcon();

}  // namespace quill::resources
