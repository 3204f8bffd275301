/*
 * Works out how many threads the process may use, from its CPU affinity capped by the quota of its
 * control groups. The process's group list is split into lines, each line leads to the v2 or v1
 * quota files, and these are read from the group's own folder up to the mount, keeping the
 * smallest quota. A value that is absent or unreadable becomes an empty optional, which means no
 * limit and never a limit of zero. Nothing is kept between calls, so each call reads the files
 * afresh.
 */
#include "platform/common/cpu_quota.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/processors.h"

namespace quill::platform {
namespace {

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && blank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && blank(s.back()))
    s.remove_suffix(1);
  return s;
}

// The whole of s as a decimal number.
std::optional<std::int64_t> Number(std::string_view s) {
  s = Trim(s);
  std::int64_t v = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars stops at the first character it cannot use, so end is checked too: "max", "100x"
  // and a value beyond 64 bits all give none.
  if (s.empty() || error != std::errc() || end != s.data() + s.size())
    return std::nullopt;
  return v;
}

std::optional<double> Quota(std::optional<std::int64_t> quota, std::optional<std::int64_t> period) {
  // Takes in v1's -1 for no quota, and keeps a period of 0 out of the division.
  if (!quota || !period || *quota <= 0 || *period <= 0)
    return std::nullopt;
  return static_cast<double>(*quota) / static_cast<double>(*period);
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// None stands for unlimited, so the other value wins; only two real quotas are compared.
std::optional<double> Smaller(std::optional<double> a, std::optional<double> b) {
  if (!a)
    return b;
  if (!b)
    return a;
  return std::min(*a, *b);
}

// The smallest quota `read` finds in folder and each of its parents up to the mount.
template <class Read>
std::optional<double> AlongPath(const std::string& mount, std::string_view path, Read read) {
  std::optional<double> smallest;
  std::string folder(Trim(path));
  for (;;) {
    while (!folder.empty() && folder.back() == '/')
      folder.pop_back();
    // For "/a/b" this reads mount/a/b/, mount/a/ and finally mount/ itself. The trailing slashes
    // are dropped first, so that "/" becomes empty and the mount is read once.
    smallest = Smaller(smallest, read(mount + folder + "/"));
    if (folder.empty())
      return smallest;
    const std::size_t slash = folder.rfind('/');
    // Cuts off the last part with its slash; a path without a slash becomes empty, which ends the
    // loop after the mount.
    folder.erase(slash == std::string::npos ? 0 : slash);
  }
}

int AffinityProcessors() {
  // The kernel answers EINVAL when the set is smaller than its own mask, so the size grows from
  // 1024 through 4096 and 16384 to 65536 processors.
  for (int size = 1024; size <= 1 << 16; size *= 4) {
    cpu_set_t* set = CPU_ALLOC(size);
    if (set == nullptr)
      return 0;
    const std::size_t bytes = CPU_ALLOC_SIZE(size);
    const int result = sched_getaffinity(0, bytes, set);
    const int count = result == 0 ? CPU_COUNT_S(bytes, set) : 0;
    CPU_FREE(set);
    // Only EINVAL is worth a larger set; any other error returns the count of 0, which makes the
    // caller fall back.
    if (result == 0 || errno != EINVAL)
      return count;
  }
  return 0;
}

}  // namespace

std::optional<double> QuotaFromCpuMax(std::string_view cpuMax) {
  cpuMax = Trim(cpuMax);
  const std::size_t space = cpuMax.find(' ');
  if (space == std::string_view::npos)
    return std::nullopt;
  // "150000 100000" gives 1.5; "max 100000" gives none because its first part is not a number.
  return Quota(Number(cpuMax.substr(0, space)), Number(cpuMax.substr(space + 1)));
}

std::optional<double> QuotaFromCfs(std::string_view quotaUs, std::string_view periodUs) {
  return Quota(Number(quotaUs), Number(periodUs));
}

std::optional<double> CgroupQuota(std::string_view groups, const std::string& mount) {
  std::optional<double> smallest;
  while (!groups.empty()) {
    const std::size_t end = std::min(groups.find('\n'), groups.size());
    const std::string_view line = groups.substr(0, end);
    // The last line may lack a newline; both minimums then keep the cut within the text, and the
    // loop ends with groups empty.
    groups.remove_prefix(std::min(end + 1, groups.size()));
    const std::size_t first = line.find(':');
    const std::size_t second = line.find(':', first + 1);
    // Without a first colon, first + 1 wraps to 0 and the second search merely starts over; the
    // line is dropped here either way.
    if (first == std::string_view::npos || second == std::string_view::npos)
      continue;
    const std::string_view controllers = line.substr(first + 1, second - first - 1);
    const std::string_view path = line.substr(second + 1);
    if (line.substr(0, first) == "0" && controllers.empty()) {
      smallest = Smaller(smallest, AlongPath(mount, path, [](const std::string& folder) {
                           const auto text = ReadFile(folder + "cpu.max");
                           return text ? QuotaFromCpuMax(*text) : std::nullopt;
                         }));
      continue;
    }
    bool cpu = false;
    for (std::string_view rest = controllers; !rest.empty();) {
      const std::size_t comma = std::min(rest.find(','), rest.size());
      // Whole names are compared, so "cpuset" or "cpuacct" alone does not count as the cpu
      // controller.
      cpu = cpu || rest.substr(0, comma) == "cpu";
      rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
    if (!cpu)
      continue;
    // v1 mounts the cpu hierarchy under its controllers' names, often with a "cpu" link to it.
    for (const std::string& hierarchy : {mount + "/" + std::string(controllers), mount + "/cpu"}) {
      smallest = Smaller(smallest, AlongPath(hierarchy, path, [](const std::string& folder) {
                           const auto quota = ReadFile(folder + "cpu.cfs_quota_us");
                           const auto period = ReadFile(folder + "cpu.cfs_period_us");
                           return quota && period ? QuotaFromCfs(*quota, *period) : std::nullopt;
                         }));
    }
  }
  return smallest;
}

int ProcessorsAllowed(int affinity, std::optional<double> quota) {
  int n = std::max(affinity, 1);
  // Rounds up, so 1.5 processors allow 2 threads and 0.2 allow 1. The clamp comes before the cast
  // to keep a huge quota within int.
  if (quota)
    n = std::min(n, static_cast<int>(std::clamp(std::ceil(*quota), 1.0, 1e6)));
  return n;
}

int ProcessorsThisProcessMayUse() {
  const auto groups = ReadFile("/proc/self/cgroup");
  int affinity = AffinityProcessors();
  // hardware_concurrency may itself return 0 when it does not know; ProcessorsAllowed raises that
  // to 1.
  if (affinity <= 0)
    affinity = static_cast<int>(std::thread::hardware_concurrency());
  return ProcessorsAllowed(affinity,
                           groups ? CgroupQuota(*groups, "/sys/fs/cgroup") : std::nullopt);
}

}  // namespace quill::platform
