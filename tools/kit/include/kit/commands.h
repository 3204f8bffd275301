// The front end's commands, one function each: arguments after the command name; returns the
// process exit status.
#pragma once

#include <span>

namespace quill::kit {}  // namespace quill::kit
