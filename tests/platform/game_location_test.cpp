// Where the game is found from the executable's folder, and whether a folder can be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/common/game_location.h"
#include "platform/common/posix_folders.h"
#include "support/temp_dir.h"

namespace quill::platform {
namespace {

void Touch(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file).put('x');
}

TEST(GameLocation, BesideTheExecutableElseTheInstalledDataElseTheExecutablesFolder) {
  test::TempDir root;
  const std::string r = root.Str();
  Touch(root.Path() / "usr/libexec/quill/quill");
  Touch(root.Path() / "usr/share/games/quill/dSy.dat");
  Touch(root.Path() / "copy/dSy.dat");
  Touch(root.Path() / "copy/quill");
  std::filesystem::create_directories(root.Path() / "bare");
  struct Case {
    std::string exe;
    std::string game, prefix;
  };
  const Case cases[] = {
      // Installed: the data at the fixed path from the executable, the prefix two levels up.
      {r + "/usr/libexec/quill", r + "/usr/share/games/quill", r + "/usr"},
      // A game copied beside the executable is played there, uninstalled.
      {r + "/copy", r + "/copy", ""},
      // No game anywhere: the executable's folder, where start-up says what is missing.
      {r + "/bare", r + "/bare", ""},
  };
  for (const Case& c : cases) {
    const GameLocation found = LocateGame(c.exe, "../../share/games/quill", "../..");
    EXPECT_EQ(found.gameFolder, c.game) << c.exe;
    EXPECT_EQ(found.installPrefix, c.prefix) << c.exe;
  }
  // The installed game beside a copy of the executable wins over the installed data.
  Touch(root.Path() / "usr/libexec/quill/dSy.dat");
  EXPECT_EQ(LocateGame(r + "/usr/libexec/quill", "../../share/games/quill", "../..").gameFolder,
            r + "/usr/libexec/quill");
}

TEST(GameLocation, AFolderIsWritableWhenAFileCanBeMadeThere) {
  test::TempDir root;
  PosixFolders folders(root.Str(), "", root.Str());
  EXPECT_TRUE(folders.IsWritableFolder(root.Str()));
  EXPECT_TRUE(std::filesystem::is_empty(root.Path()));  // the probe is gone
  EXPECT_FALSE(folders.IsWritableFolder(root.Str() + "/missing"));
  EXPECT_FALSE(folders.IsWritableFolder("/proc"));  // not even for root
}

}  // namespace
}  // namespace quill::platform
