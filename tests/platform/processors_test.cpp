#include "platform/processors.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/common/cpu_quota.h"
#include "platform/common/processor_load.h"
#include "support/temp_dir.h"

namespace quill::platform {
namespace {

// The count follows the affinity mask: pinned to one processor, or to two, it says so.
TEST(ProcessorsTest, AffinityMaskIsHonoured) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  const int allowed = CPU_COUNT(&all);
  EXPECT_GE(ProcessorsThisProcessMayUse(), 1);
  EXPECT_LE(ProcessorsThisProcessMayUse(), allowed);
  for (const int pin : {1, 2}) {
    if (pin > allowed)
      continue;
    cpu_set_t some;
    CPU_ZERO(&some);
    for (int cpu = 0, taken = 0; taken < pin; ++cpu) {
      if (CPU_ISSET(cpu, &all)) {
        CPU_SET(cpu, &some);
        ++taken;
      }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
    const int seen = ProcessorsThisProcessMayUse();
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_LE(seen, pin);
    EXPECT_GE(seen, 1);
  }
}

TEST(ProcessorsTest, QuotaFilesAreRead) {
  struct Case {
    const char* text;
    std::optional<double> quota;
  };
  const Case cpuMax[] = {
      {"max 100000\n", std::nullopt}, {"150000 100000\n", 1.5},   {"50000 100000", 0.5},
      {"400000 100000\n", 4.0},       {"", std::nullopt},         {"100000", std::nullopt},
      {"0 100000", std::nullopt},     {"100000 0", std::nullopt}, {"1x 100000", std::nullopt},
      {"-5 100000", std::nullopt},
  };
  for (const Case& c : cpuMax)
    EXPECT_EQ(QuotaFromCpuMax(c.text), c.quota) << '"' << c.text << '"';
  EXPECT_EQ(QuotaFromCfs("-1\n", "100000\n"), std::nullopt);
  EXPECT_EQ(QuotaFromCfs("250000\n", "100000\n"), 2.5);
  EXPECT_EQ(QuotaFromCfs("50000", ""), std::nullopt);

  EXPECT_EQ(ProcessorsAllowed(8, std::nullopt), 8);
  EXPECT_EQ(ProcessorsAllowed(8, 1.5), 2);
  EXPECT_EQ(ProcessorsAllowed(8, 0.5), 1);
  EXPECT_EQ(ProcessorsAllowed(2, 4.0), 2);
  EXPECT_EQ(ProcessorsAllowed(0, std::nullopt), 1);
}

// A hand-made cgroup mount: the smallest quota along the process's group and its parents holds,
// in either hierarchy.
TEST(ProcessorsTest, TheSmallestQuotaOfTheGroupsHolds) {
  test::TempDir mount;
  const auto write = [&](const std::string& path, const std::string& text) {
    std::filesystem::create_directories((mount.Path() / path).parent_path());
    std::ofstream(mount.Path() / path) << text;
  };
  write("cpu.max", "max 100000\n");
  write("game/cpu.max", "150000 100000\n");
  write("game/session/cpu.max", "max 100000\n");
  EXPECT_EQ(CgroupQuota("0::/game/session\n", mount.Str()), 1.5);
  EXPECT_EQ(CgroupQuota("0::/\n", mount.Str()), std::nullopt);
  write("game/session/cpu.max", "50000 100000\n");
  EXPECT_EQ(CgroupQuota("0::/game/session\n", mount.Str()), 0.5);
  // A group the mount does not show (another namespace's path) leaves the mount's own files.
  write("cpu.max", "300000 100000\n");
  EXPECT_EQ(CgroupQuota("0::/elsewhere\n", mount.Str()), 3.0);

  write("cpu,cpuacct/cpu.cfs_quota_us", "-1\n");
  write("cpu,cpuacct/cpu.cfs_period_us", "100000\n");
  write("cpu,cpuacct/box/cpu.cfs_quota_us", "200000\n");
  write("cpu,cpuacct/box/cpu.cfs_period_us", "100000\n");
  const char* v1 = "12:memory:/box\n4:cpu,cpuacct:/box\n1:name=systemd:/box\n";
  EXPECT_EQ(CgroupQuota(v1, mount.Str()), 2.0);
  EXPECT_EQ(CgroupQuota("4:cpuacct,cpu:/box\n", mount.Str()), std::nullopt);
  EXPECT_EQ(CgroupQuota("12:memory:/box\n", mount.Str()), std::nullopt);
  EXPECT_EQ(CgroupQuota("garbage\n\n:\n", mount.Str()), std::nullopt);
}

TEST(ProcessorsTest, RunnableThreadsAreReadFromLoadavg) {
  const struct {
    const char* text;
    std::optional<int> runnable;
  } cases[] = {
      {"0.52 0.58 0.59 3/467 12345\n", 3},
      {"35.70 40.51 30.85 41/1203 99\n", 41},
      {"0.00 0.00 0.00 1/80 7", 1},
      {"0.52 0.58 0.59 3 12345\n", std::nullopt},
      {"0.52 0.58 0.59 /467 12345\n", std::nullopt},
      {"0.52 0.58 0.59 -2/467 1\n", std::nullopt},
      {"0.52 0.58\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RunnableFromLoadavg(c.text), c.runnable) << c.text;
  EXPECT_GE(IdleProcessors(), 0);
}

}  // namespace
}  // namespace quill::platform
