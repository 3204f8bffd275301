// The first termination signal is a request to end the game (read by the event pump); once it was
// taken, a second SIGTERM or SIGINT ends the process at once, so that a shutdown that hangs can
// still be ended.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include "platform/sdl/termination_signals.h"

namespace quill::platform {
namespace {

// Runs in the child of a death test: exits 3 when the first signal was lost or ended the
// process, 4 when the second did not end it.
[[noreturn]] void FirstThenSecond(int first, int second) {
  TerminationSignals signals;
  raise(first);
  if (!signals.Take())
    _exit(3);
  raise(second);
  _exit(4);
}

TEST(TerminationSignals, ASecondSigtermOrSigintEndsTheProcessAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    int first, second;
  } cases[] = {{SIGTERM, SIGTERM}, {SIGINT, SIGINT}, {SIGHUP, SIGTERM}, {SIGTERM, SIGINT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
    EXPECT_EXIT(FirstThenSecond(c.first, c.second), testing::KilledBySignal(c.second), "");
  }
}

TEST(TerminationSignals, UntilOneIsTakenTheyOnlyAskTheGameToEnd) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        TerminationSignals signals;
        raise(SIGTERM);
        raise(SIGINT);  // before the pump looked: one request, nothing ended
        _exit(signals.Take() && !signals.Take() ? 0 : 5);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace quill::platform
