#include "platform/processors.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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

// Each listed processor's line: idle and iowait (fields 4 and 5) idle, the rest of the first
// eight busy; the summary "cpu" line and unlisted processors are left out.
TEST(ProcessorsTest, ProcessorTimesAreReadFromStat) {
  const char* stat =
      "cpu  900 0 90 9000 9 0 1 0 0 0\n"
      "cpu0 100 2 10 1000 5 1 1 3 0 0\n"
      "cpu1 50 0 5 2000 0 0 0 0 0 0\n"
      "cpu2 7 0 0 10 0 0 0 0\n"
      "intr 12345 0 0\n"
      "ctxt 999\n";
  const struct {
    std::vector<int> processors;
    std::optional<std::int64_t> busy, all;
  } cases[] = {
      {{0}, 117, 1122},          // 100+2+10+1+1+3 busy, 1000+5 idle
      {{1}, 55, 2055},           //
      {{0, 1}, 172, 3177},       //
      {{2}, 7, 17},              // fewer fields than ten
      {{0, 3}, std::nullopt, 0}  // no line for cpu3
  };
  for (const auto& c : cases) {
    const std::optional<ProcessorTimes> t = TimesFromStat(stat, c.processors);
    ASSERT_EQ(t.has_value(), c.busy.has_value()) << c.processors.size();
    if (t) {
      EXPECT_EQ(t->busy, *c.busy);
      EXPECT_EQ(t->all, *c.all);
    }
  }
  EXPECT_EQ(TimesFromStat("cpu0 1 2\n", {0}), std::nullopt);
  EXPECT_EQ(TimesFromStat("", {0}), std::nullopt);
}

TEST(ProcessorsTest, FreeProcessorsAreThoseOtherProgramsLeave) {
  const struct {
    int processors;
    double othersBusy, seconds;
    int free;
  } cases[] = {
      {7, 0.0, 0.1, 7},   // quiet
      {7, 0.04, 0.1, 7},  // under half a processor's worth
      {7, 0.26, 0.1, 4},  // 2.6 processors busy: 3 of them
      {7, 1.5, 0.1, 1},   // busier than all of them: the caller's own still runs
      {7, -0.2, 0.1, 7},  // the process's own time counted in late
      {1, 0.0, 0.1, 1},   //
      {4, 0.1, 0.0, 4},   // no time passed: nothing known
  };
  for (const auto& c : cases)
    EXPECT_EQ(FreeOf(c.processors, c.othersBusy, c.seconds), c.free)
        << c.othersBusy << " of " << c.processors;
  // On this machine: at least the caller's, at most the mask's, at every look.
  cpu_set_t mask;
  ASSERT_EQ(sched_getaffinity(0, sizeof mask, &mask), 0);
  ProcessorLoad load;
  for (int i = 0; i < 3; ++i) {
    const int free = load.FreeProcessors();
    EXPECT_GE(free, 1);
    EXPECT_LE(free, CPU_COUNT(&mask));
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }
}

}  // namespace
}  // namespace quill::platform
