// The CPU quota of a Linux control group, read from its files: cgroup v2's cpu.max
// ("<quota> <period>" or "max <period>") and v1's cpu.cfs_quota_us and cpu.cfs_period_us (a quota
// of -1 for none). A quota is in processors: 150000 µs every 100000 µs is 1.5.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quill::platform {

// The quota a cpu.max holds; none when it says "max" or cannot be read as a quota.
std::optional<double> QuotaFromCpuMax(std::string_view cpuMax);
// The quota of v1's two files; none for a quota of -1 or what cannot be read as one.
std::optional<double> QuotaFromCfs(std::string_view quotaUs, std::string_view periodUs);

// The smallest quota along the process's groups and their parents, each up to the mount: groups
// is /proc/self/cgroup's text ("0::/a/b" for v2, "4:cpu,cpuacct:/a/b" for v1), mount the folder
// the hierarchies are mounted on (/sys/fs/cgroup).
std::optional<double> CgroupQuota(std::string_view groups, const std::string& mount);

// How many threads an affinity of `affinity` processors and a quota allow: at least 1.
int ProcessorsAllowed(int affinity, std::optional<double> quota);

}  // namespace quill::platform
