// The machine's load as /proc/loadavg tells it: its fourth field, "<runnable>/<all>", counts the
// threads ready to run at this moment, the reader among them.
#pragma once

#include <optional>
#include <string_view>

namespace quill::platform {

// The runnable threads /proc/loadavg's text counts; none when it cannot be read as such.
std::optional<int> RunnableFromLoadavg(std::string_view loadavg);

}  // namespace quill::platform
