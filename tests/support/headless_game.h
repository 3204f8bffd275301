// The whole engine on the headless backend, started on a game folder of the test's.
#pragma once

#include <memory>
#include <string>

#include "platform/headless/headless_platform.h"
#include "shell/quill_app.h"
#include "support/temp_dir.h"

namespace quill::test {

class HeadlessGame {
 public:
  // gameFolder empty: a fresh temporary folder holding the minimal game of WriteMinimalGame.
  explicit HeadlessGame(std::string gameFolder = {}, platform::HeadlessOptions options = {});

  bool StartUp(const std::string& commandLine = {}) { return app->StartUp(commandLine); }
  // Runs passes until WM_QUIT or the count is reached; returns false once the loop ended.
  bool RunPasses(int count);
  // Advances virtual time by ms, then runs one pass.
  bool Step(std::uint32_t ms);

  platform::HeadlessPlatform& Platform() { return *platform; }
  MainExecutive& Engine() { return app->Engine(); }
  EngineDialogs& Dialogs() { return app->Dialogs(); }
  const std::string& Folder() const { return folder_; }

  std::unique_ptr<TempDir> temp;
  std::unique_ptr<platform::HeadlessPlatform> platform;
  std::unique_ptr<CQuillApp> app;
  bool ended = false;

 private:
  std::string folder_;
};

}  // namespace quill::test
