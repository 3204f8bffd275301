// Icon 252, the window's small icon.
#pragma once

#include "platform/window.h"

namespace quill::resources {

platform::WindowIcon LoadIcon252();

}  // namespace quill::resources
