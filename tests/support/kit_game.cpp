#include "support/kit_game.h"

#include <gtest/gtest.h>

namespace quill::test {

KitGame::KitGame() {
  system.caption = "Quill Test";
  system.keys = {{"W:", 1280}, {"H:", 720}, {"L:", 10}};
  archives.Add('a', 0, {});
}

void KitGame::Write(const std::string& folder) const {
  std::vector<std::uint8_t> systemFile;
  std::string error;
  ASSERT_TRUE(kit::WriteSystemFile(system, systemFile, error)) << error;
  kit::GameArchiveWriter out = archives;
  out.SetSystemFile(std::move(systemFile));
  ASSERT_TRUE(out.Write(folder, error)) << error;
}

void WriteMinimalGame(const std::string& folder) {
  KitGame().Write(folder);
}

}  // namespace quill::test
