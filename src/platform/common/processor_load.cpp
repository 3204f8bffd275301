#include "platform/common/processor_load.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/processors.h"

namespace quill::platform {

std::optional<int> RunnableFromLoadavg(std::string_view loadavg) {
  // "0.52 0.58 0.59 3/467 12345": the fourth field's number before the slash.
  std::size_t at = 0;
  for (int field = 0; field < 3; ++field) {
    at = loadavg.find(' ', at);
    if (at == std::string_view::npos)
      return std::nullopt;
    at = loadavg.find_first_not_of(' ', at);
    if (at == std::string_view::npos)
      return std::nullopt;
  }
  int runnable = 0;
  const char* begin = loadavg.data() + at;
  const char* end = loadavg.data() + loadavg.size();
  const auto [stop, error] = std::from_chars(begin, end, runnable);
  if (error != std::errc() || stop == begin || stop == end || *stop != '/' || runnable < 0)
    return std::nullopt;
  return runnable;
}

int IdleProcessors() {
  const int online = std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
  std::ifstream in("/proc/loadavg", std::ios::binary);
  if (!in)
    return online;
  const std::string text(std::istreambuf_iterator<char>(in), {});
  const std::optional<int> runnable = RunnableFromLoadavg(text);
  if (!runnable)
    return online;
  return std::clamp(online - (*runnable - 1), 0, online);
}

}  // namespace quill::platform
