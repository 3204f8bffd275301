// The machine's load as /proc/loadavg tells it: its fourth field, "<runnable>/<all>", counts the
// threads ready to run at this moment, the reader among them. And as /proc/stat tells it: each
// processor's time in clock ticks since boot, by kind ("cpu3 user nice system idle iowait irq
// softirq steal ...").
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/processors.h"

namespace quill::platform {

// The runnable threads /proc/loadavg's text counts; none when it cannot be read as such.
std::optional<int> RunnableFromLoadavg(std::string_view loadavg);

// The times of the listed processors in /proc/stat's text, summed: idle and iowait are idle, the
// others busy (steal among them: time the host gave to others). None when a listed processor's
// line is missing or unreadable.
std::optional<ProcessorTimes> TimesFromStat(std::string_view stat,
                                            const std::vector<int>& processors);

// Of `processors` processors, how many are free when other programs kept them busy for
// `othersBusySeconds` over `seconds`: at least 1, at most all of them.
int FreeOf(int processors, double othersBusySeconds, double seconds);

}  // namespace quill::platform
