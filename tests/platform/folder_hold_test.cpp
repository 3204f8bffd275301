// The save folder's lock: a start never waits long for a lock another process keeps, a signal
// ends that wait, a lock file the player may not write still holds the folder, and a link named
// like the lock file leads nowhere.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "platform/common/posix_folders.h"
#include "platform/sdl/termination_signals.h"
#include "support/file_bytes.h"
#include "support/lock_holder.h"
#include "support/slowdown.h"
#include "support/temp_dir.h"

namespace quill::platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr char kLeftover[] = "save01.dat.Ab3xYz";

bool Ours(std::string_view name) {
  return name == "save01.dat";
}

struct Folder {
  Folder() { test::WriteFileBytes(Leftover(), {1}); }
  std::string Lock() const { return dir.Str() + "/" + Folders::kLockName; }
  std::string Leftover() const { return dir.Str() + "/" + kLeftover; }
  test::TempDir dir;
  PosixFolders folders{dir.Str(), {}, dir.Str()};
};

// A copy stopped during its start (or any process) keeps the lock alone: the start goes on after
// a few seconds as beside another copy, with the temporary files left.
TEST(FolderHold, ALockKeptByAnotherProcessIsWaitedForAFewSecondsOnly) {
  Folder f;
  test::LockHolder other(f.Lock(), false);
  const auto begun = Clock::now();
  const HeldFolder held = f.folders.HoldFolder(f.dir.Str(), Ours);
  const auto waited = Clock::now() - begun;
  EXPECT_GE(waited, std::chrono::seconds(2));
  EXPECT_LT(waited, test::Scaled(std::chrono::seconds(8)));
  EXPECT_NE(held.hold, nullptr);
  EXPECT_TRUE(held.shared);
  EXPECT_TRUE(std::filesystem::exists(f.Leftover()));
}

// SIGTERM during that wait ends it at once; the game then ends as the signal asks, and a second
// SIGTERM still ends the process at once.
TEST(FolderHold, ATerminationSignalEndsTheWaitAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Folder f;
  test::LockHolder other(f.Lock(), false);
  EXPECT_EXIT(
      {
        TerminationSignals signals;
        f.folders.StopWaitsWhen([&] { return signals.Arrived(); });
        raise(SIGTERM);
        const auto begun = Clock::now();
        f.folders.HoldFolder(f.dir.Str(), Ours);
        if (Clock::now() - begun > test::Scaled(std::chrono::seconds(1)))
          _exit(3);
        if (!signals.Take())
          _exit(4);
        raise(SIGTERM);
        _exit(5);
      },
      testing::KilledBySignal(SIGTERM), "");
}

// A lock file the player may not write (left by a run as another user, or made read-only) is
// locked through a descriptor opened for reading: the start still holds the folder alone and
// removes the temporary files.
TEST(FolderHold, ALockFileThatCannotBeWrittenStillHoldsTheFolder) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Folder f;
  test::WriteFileBytes(f.Lock(), {});
  ASSERT_EQ(::chmod(f.Lock().c_str(), 0444), 0);
  // Another user may write the folder but not the file (a superuser writes any file).
  ASSERT_EQ(::chmod(f.dir.Str().c_str(), 0777), 0);
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
          _exit(3);
        const HeldFolder held = f.folders.HoldFolder(f.dir.Str(), Ours);
        if (held.hold == nullptr || held.shared)
          _exit(4);
        _exit(std::filesystem::exists(f.Leftover()) ? 5 : 0);
      },
      testing::ExitedWithCode(0), "");
}

// A link named like the lock file is not followed out of the folder: nothing is made or locked
// where it points, and the start says it could not lock.
TEST(FolderHold, ALinkNamedLikeTheLockFileIsNotFollowed) {
  Folder f;
  test::TempDir elsewhere;
  const std::string target = elsewhere.Str() + "/made-through-the-link";
  std::filesystem::create_symlink(target, f.Lock());
  const HeldFolder held = f.folders.HoldFolder(f.dir.Str(), Ours);
  EXPECT_EQ(held.hold, nullptr);
  EXPECT_FALSE(held.reason.empty());
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_TRUE(std::filesystem::exists(f.Leftover()));
}

// The write lock keeps one writer at a time, and gives up after the same wait.
TEST(FolderHold, TheWriteLockIsHeldByOneAtATime) {
  Folder f;
  {
    const std::unique_ptr<FolderHold> first = f.folders.HoldWrites(f.dir.Str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(f.folders.HoldWrites(f.dir.Str()), nullptr);
  }
  EXPECT_NE(f.folders.HoldWrites(f.dir.Str()), nullptr);
}

}  // namespace
}  // namespace quill::platform
