#include <gtest/gtest.h>

#include "kit/game_build.h"
#include "support/headless_game.h"
#include "support/temp_dir.h"

namespace quill {
namespace {

TEST(DemoScenario, TheOpeningScriptRunsAndIdles) {
  test::TempDir out;
  std::string error;
  ASSERT_TRUE(kit::BuildGame(QUILL_DEMO_SOURCE_DIR, out.Path(), error)) << error;
  test::HeadlessGame game(out.Str());
  ASSERT_TRUE(game.StartUp());
  for (int i = 0; i < 40; ++i)
    game.Step(20);
  MainExecutive& e = game.Engine();
  EXPECT_EQ(e.running, 1);
  EXPECT_EQ(e.NumberSlots[0], 3);
  EXPECT_EQ(e.waitActive, 1);
  EXPECT_TRUE(game.Platform().messageBox.History().empty());
}

}  // namespace
}  // namespace quill
