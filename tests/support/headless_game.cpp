/*
 * Builds the platform and the application on one game folder, then runs the application's loop a
 * counted number of passes at a time.
 */
#include "support/headless_game.h"

#include "support/kit_game.h"

namespace quill::test {

HeadlessGame::HeadlessGame(std::string gameFolder, platform::HeadlessOptions options) {
  if (gameFolder.empty()) {
    temp = std::make_unique<TempDir>();
    gameFolder = temp->Str();
    WriteMinimalGame(gameFolder);
  }
  folder_ = gameFolder;
  options.exeFolder = gameFolder;
  platform = std::make_unique<platform::HeadlessPlatform>(options);
  // The app works on the platform's services, so the platform is made first; as the later member,
  // app is also destroyed first.
  app = std::make_unique<CQuillApp>(platform->Services());
}

bool HeadlessGame::RunPasses(int count) {
  for (int i = 0; i < count && !ended; ++i) {
    if (!app->RunPass()) {
      // Remembered so that later calls run no pass and FinishLoop is not called again from here.
      ended = true;
      app->FinishLoop();
    }
  }
  return !ended;
}

bool HeadlessGame::Step(std::uint32_t ms) {
  platform->clock.Advance(ms);
  return RunPasses(1);
}

}  // namespace quill::test
