#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "kit/data_tables.h"
#include "resources/engine_strings.h"
#include "resources/menu130.h"
#include "resources/save_strings.h"
#include "save/save_image.h"
#include "shell/command_line.h"
#include "shell/save_folder.h"
#include "support/engine_texts.h"
#include "support/file_bytes.h"
#include "support/headless_game.h"
#include "support/kit_game.h"

namespace quill {
namespace {

using platform::Message;

std::ptrdiff_t IndexOf(const std::vector<std::string>& calls, const std::string& call) {
  const auto it = std::find(calls.begin(), calls.end(), call);
  return it == calls.end() ? -1 : it - calls.begin();
}

TEST(StartUp, RunsInOrder) {
  test::HeadlessGame game;
  ASSERT_TRUE(game.StartUp());
  const auto& calls = game.Platform().window.Calls();
  const auto create = IndexOf(calls, "Create");
  const auto timer = IndexOf(calls, "SetTimer 1 100");
  const auto icon = IndexOf(calls, "SetIcon small");
  const auto size = IndexOf(calls, "SetClientSize 1280x720");
  const auto show = IndexOf(calls, "Show");
  const auto title = IndexOf(calls, "SetTitle");
  EXPECT_EQ(create, 0);
  EXPECT_LT(create, timer);  // the engine starts up in the created window
  EXPECT_LT(timer, icon);
  EXPECT_LT(icon, size);
  EXPECT_LT(size, show);
  EXPECT_LT(show, title);
  EXPECT_EQ(game.Engine().startup.Initialised(), 1);
  EXPECT_EQ(game.Engine().startup.Phase(), 4);
  EXPECT_EQ(game.Engine().playerSettings.TextSpeedMenuId(), 32781);
  const platform::Rect client = game.Platform().window.ClientRect();
  EXPECT_EQ(client.Width(), 1280);
  EXPECT_EQ(client.Height(), 720);
  // Shown cleared to black.
  EXPECT_EQ(game.Platform().window.Surface().PixelAt(640, 360), 0u);
}

TEST(StartUp, TheWindowHasASmallAndALargeIcon) {
  test::HeadlessGame game;
  ASSERT_TRUE(game.StartUp());
  const auto& window = game.Platform().window;
  const platform::WindowIcon& small = window.Icon(platform::IconSize::kSmall);
  const platform::WindowIcon& large = window.Icon(platform::IconSize::kLarge);
  EXPECT_EQ(small.width, 16);
  EXPECT_EQ(small.argb.size(), 16u * 16);
  // Large enough for a task switcher or a dock to scale down rather than up.
  ASSERT_EQ(large.width, 128);
  ASSERT_EQ(large.height, 128);
  ASSERT_EQ(large.argb.size(), 128u * 128);
  // The drawn icon, not the small one enlarged: the tile's corner is clear, its middle the
  // tile's colour half way down its gradient, the vane cream (as the installed 128-pixel icon).
  EXPECT_EQ(large.argb[0] >> 24, 0u);
  EXPECT_EQ(large.argb[64 * 128 + 10], 0xFF20304Cu);
  EXPECT_EQ(large.argb[59 * 128 + 63], 0xFFF0E8D0u);
}

TEST(StartUp, TheMenuIsMenu130) {
  test::HeadlessGame game;
  ASSERT_TRUE(game.StartUp());
  const platform::Menu& menu = game.Platform().window.WindowMenu();
  ASSERT_EQ(menu.popups.size(), 3u);
  EXPECT_EQ(menu.popups[0].text, "Quit(&F)");
  EXPECT_EQ(menu.popups[0].children.at(0).id, resources::kCmdExit);
  EXPECT_EQ(menu.popups[1].children.at(0).id, resources::kCmdSettings);
  EXPECT_EQ(menu.popups[1].children.at(1).children.at(0).id, resources::kCmdFullScreen);
  EXPECT_TRUE(menu.popups[2].rightAligned);
  EXPECT_EQ(menu.popups[2].children.at(0).id, resources::kCmdAbout);
}

TEST(StartUp, CommandLineGivesTheStartScript) {
  const std::pair<const char*, int> cases[] = {
      {"", 0}, {"0", 0}, {"12", 12}, {"12abc", 12}, {"abc", 0}, {" 5", 0}, {"99999999999", INT_MAX},
  };
  for (const auto& [line, script] : cases)
    EXPECT_EQ(ParseStartScript(line), script) << line;
  test::HeadlessGame game;
  ASSERT_TRUE(game.StartUp("12"));
  EXPECT_EQ(game.Engine().startup.CommandLineScript(), 12);
}

TEST(StartUp, ProgramOptionsComeBeforeTheGamesCommandLine) {
  using Kind = ProgramRequest::Kind;
  struct Case {
    std::vector<std::string_view> args;
    Kind kind;
    const char* text;
  };
  const Case cases[] = {
      {{}, Kind::kPlay, ""},
      {{"12"}, Kind::kPlay, "12"},
      {{"12abc"}, Kind::kPlay, "12abc"},  // read as 12, as the game reads it
      {{"3", "4"}, Kind::kPlay, "3 4"},
      {{"-"}, Kind::kPlay, "-"},
      {{"--help"}, Kind::kHelp, ""},
      {{"-h", "--bogus"}, Kind::kHelp, ""},
      {{"--version"}, Kind::kVersion, ""},
      {{"--bogus"}, Kind::kUnknownOption, "--bogus"},
      {{"12", "-x"}, Kind::kUnknownOption, "-x"},
      {{"-12"}, Kind::kUnknownOption, "-12"},
  };
  for (const Case& c : cases) {
    const ProgramRequest r = ReadArguments(c.args);
    EXPECT_EQ(r.kind, c.kind) << c.text;
    EXPECT_EQ(r.text, c.text);
  }
}

TEST(StartUp, SaveFolderFollowsTheInstallPrefix) {
  struct Case {
    const char* exe;
    const char* prefix;
    bool writable;
    const char* expected;
  };
  const Case cases[] = {
      {"/opt/games/quill", "/opt", true, "/home/p/.local/share/quill/games/quill"},
      {"/usr/local/share/games/demo", "/usr/local", true, "/home/p/.local/share/quill/games/demo"},
      {"/usr/local/share", "/usr/local", true, "/home/p/.local/share/quill"},
      {"/usr/local/shared/x", "/usr/local", true, "/home/p/.local/share/quill/shared/x"},
      {"/opt", "/opt", true, "/home/p/.local/share/quill"},
      {"/optical/quill", "/opt", true, "/optical/quill"},  // not under /opt
      {"/home/p/quill", "/opt", true, "/home/p/quill"},
      {"/srv/x/opt/quill", "/opt", true, "/srv/x/opt/quill"},  // a prefix test, not a substring
      {"/usr/games/q", "/usr/", true, "/home/p/.local/share/quill/games/q"},
      {"/home/p/quill", "", true, "/home/p/quill"},
      // A game folder that cannot be written saves under the user's folder, kept apart by path.
      {"/media/disc/game", "", false, "/home/p/.local/share/quill/media/disc/game"},
      {"/optical/quill", "/opt", false, "/home/p/.local/share/quill/optical/quill"},
      {"/opt/games/quill", "/opt", false, "/home/p/.local/share/quill/games/quill"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SaveFolderFor(c.exe, c.prefix, "/home/p/.local/share", c.writable), c.expected)
        << c.exe;
  }
}

// The minimal game installed under root/prefix, its user data folder root/data: it saves under
// root/data/quill/games/demo.
test::HeadlessGame InstalledGame(const test::TempDir& root) {
  const std::string prefix = root.Str() + "/prefix";
  const std::string exe = prefix + "/games/demo";
  std::filesystem::create_directories(exe);
  test::WriteMinimalGame(exe);
  platform::HeadlessOptions options;
  options.installPrefix = prefix;
  options.userDataFolder = root.Str() + "/data";
  return test::HeadlessGame(exe, options);
}

TEST(StartUp, SaveFolderUnderThePrefixIsCreated) {
  test::TempDir root;
  test::HeadlessGame game = InstalledGame(root);
  ASSERT_TRUE(game.StartUp());
  EXPECT_EQ(game.Engine().startup.SaveFolder(), root.Str() + "/data/quill/games/demo");
  EXPECT_TRUE(std::filesystem::is_directory(game.Engine().startup.SaveFolder()));

  test::HeadlessGame elsewhere;
  ASSERT_TRUE(elsewhere.StartUp());
  EXPECT_EQ(elsewhere.Engine().startup.SaveFolder(), elsewhere.Folder());
}

// A save folder that cannot be made (here a file stands where a level of it should be) is told
// at start-up with the system's reason; the game starts all the same, every failed save names
// that folder and reason instead of the file's own "no such file", and the global save, which
// cannot keep either, adds no box of its own.
TEST(StartUp, ASaveFolderThatCannotBeMadeIsToldAtStartAndInEveryFailedSave) {
  test::TempDir root;
  test::WriteFileBytes(root.Str() + "/data", {1});
  test::HeadlessGame game = InstalledGame(root);
  ASSERT_TRUE(game.StartUp());
  MainExecutive& e = game.Engine();
  const std::string folder = root.Str() + "/data/quill/games/demo";
  ASSERT_EQ(e.startup.SaveFolder(), folder);
  const std::string reason = std::strerror(ENOTDIR);
  const std::string folderLines =
      std::string(resources::kSaveFolderUnmadeText) + "\n\"" + folder + "\"\n" + reason;
  const auto& boxes = game.Platform().messageBox.History();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, folderLines + "\n" + resources::kPlayWithoutSavesText);
  EXPECT_EQ(boxes[0].style, platform::MB_ICONWARNING);

  EXPECT_TRUE(game.RunPasses(5));
  EXPECT_EQ(e.startup.Running(), 1);
  const std::uint8_t image[] = {1, 2, 3, 4};
  e.savedGames.SetImage(image);
  testing::internal::CaptureStderr();
  e.QuickSave();
  e.savedGames.WriteImage(folder + "/save00.dat");
  e.globalSave.Write(false);
  const std::string told = testing::internal::GetCapturedStderr();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[1].text, std::string(resources::kSaveFailedText) + "\n\"" + folder +
                               "/Qsave00.dat\"\n" + folderLines);
  EXPECT_EQ(boxes[2].text, std::string(resources::kSaveFailedText) + "\n\"" + folder +
                               "/save00.dat\"\n" + folderLines);
  EXPECT_NE(told.find("cannot write the global save " + folder + "/gsave00.dat: the save folder " +
                      folder + " could not be made: " + reason),
            std::string::npos)
      << told;
}

TEST(StartUp, WithoutArchivesShowsTheStartUpErrorAndClosesWithoutTheExitQuestion) {
  test::TempDir empty;
  test::HeadlessGame game(empty.Str());
  ASSERT_TRUE(game.StartUp());
  const auto& boxes = game.Platform().messageBox.History();
  ASSERT_EQ(boxes.size(), 1u);
  char caption[64];
  std::snprintf(caption, sizeof caption, resources::kInitErrorCaptionFormat, 1);
  EXPECT_EQ(boxes[0].caption, caption);
  EXPECT_EQ(boxes[0].text, test::CannotOpenText(empty.Str() + "/dSy.dat"));
  EXPECT_EQ(boxes[0].style, platform::MB_ICONERROR);
  EXPECT_EQ(game.Engine().startup.Initialised(), 0);
  EXPECT_EQ(game.Engine().startup.Running(), 0);
  game.RunPasses(5);
  EXPECT_TRUE(game.ended);
  EXPECT_TRUE(game.Platform().window.Destroyed());
  EXPECT_EQ(boxes.size(), 1u);  // no exit question
}

TEST(StartUp, TheSystemDataSizesTheGameAndNamesTheWindow) {
  test::TempDir folder;
  test::KitGame kit;
  kit.system.caption = "Demo";
  kit.system.keys = {{"W:", 640}, {"H:", 480}, {"L:", 7}, {"VR:", 3}, {"RC:", 5}, {"WH:", 6}};
  kit.archives.Add('l', 0, kit::EncodeIntList({3, 5}));
  kit.Write(folder.Str());
  test::HeadlessGame game(folder.Str());
  ASSERT_TRUE(game.StartUp());
  EXPECT_EQ(game.Engine().startup.Initialised(), 1);
  EXPECT_EQ(game.Engine().draw.Width(), 640);
  EXPECT_EQ(game.Engine().draw.Height(), 480);
  EXPECT_EQ(game.Engine().draw.LayerCount(), 7);
  // The data version stamps the save images.
  game.Engine().savedGames.BuildImage();
  const ByteBuffer& image = game.Engine().savedGames.Image();
  const auto parts = SplitSaveImage({image.data(), static_cast<std::size_t>(image.size())});
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->version, 3);
  EXPECT_EQ(game.Engine().menuScripts.RightClickScript(), 5);
  EXPECT_EQ(game.Engine().menuScripts.WheelUpScript(), 6);
  EXPECT_EQ(game.Engine().caption.Text(), "Demo");
  // The filter hides the layers of the archive's table.
  CDraw& draw = game.Engine().draw;
  draw.SetLayerFilter(1);
  for (int layer = 0; layer < 7; ++layer)
    EXPECT_EQ(draw.IsLayerHidden(layer), layer == 3 || layer == 5 ? 1 : 0) << layer;
  EXPECT_EQ(game.Platform().window.ClientRect().Width(), 640);
}

TEST(StartUp, KeysThatSizeTheGlyphSurfacesAreHeldToWhatTheWindowDraws) {
  struct Case {
    const char* key;
    int value;
    bool starts;
  };
  const Case cases[] = {
      {"F:", 256, true},  {"F:", 257, false}, {"F:", 30000, false},
      {"N:", 16, true},   {"N:", 17, false},  {"X:", 256, true},
      {"X:", 257, false}, {"Y:", 256, true},  {"Y:", 2000, false},
  };
  for (const Case& c : cases) {
    test::TempDir folder;
    test::KitGame kit;
    kit.system.keys.emplace_back(c.key, c.value);
    kit.Write(folder.Str());
    test::HeadlessGame game(folder.Str());
    ASSERT_TRUE(game.StartUp());
    EXPECT_EQ(game.Engine().startup.Initialised(), c.starts ? 1 : 0) << c.key << c.value;
    const auto& boxes = game.Platform().messageBox.History();
    if (c.starts) {
      EXPECT_TRUE(boxes.empty()) << c.key << c.value;
      continue;
    }
    ASSERT_EQ(boxes.size(), 1u) << c.key << c.value;
    const std::string named = std::string("system key ") + c.key + " " + std::to_string(c.value);
    EXPECT_EQ(boxes[0].text.rfind(named, 0), 0u) << boxes[0].text;
  }
}

TEST(StartUp, AFailedStartUpEndsWithAFailureStatus) {
  test::TempDir empty;
  test::HeadlessGame failing(empty.Str());
  EXPECT_EQ(failing.app->InitInstance(""), 1);
}

// A game whose text cannot be drawn cannot be played: the font box says why in text a box
// without a Japanese font can draw, as an error under the game's caption, and the game ends as a
// failed start-up does, without the exit question or a global save.
TEST(StartUp, NoJapaneseFontEndsTheGameWithAFailureStatus) {
  platform::HeadlessOptions options;
  options.japaneseFonts = false;
  test::HeadlessGame game({}, options);
  ASSERT_TRUE(game.StartUp());
  EXPECT_FALSE(game.RunPasses(10));                   // the posted close ended the loop
  EXPECT_EQ(game.Engine().startup.Initialised(), 0);  // so the status is a failure's
  const auto& boxes = game.Platform().messageBox.History();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, resources::kFontNotFoundText);
  EXPECT_EQ(boxes[0].style & platform::MB_ICONMASK, platform::MB_ICONERROR);
  EXPECT_FALSE(game.Engine().caption.Text().empty());
  EXPECT_EQ(boxes[0].caption, game.Engine().caption.Text());
  for (const char* named : {"MS Gothic", "IPAGothic", "fonts-ipafont-gothic"})
    EXPECT_NE(boxes[0].plainText.find(named), std::string::npos) << named;
  EXPECT_TRUE(std::all_of(boxes[0].plainText.begin(), boxes[0].plainText.end(),
                          [](char c) { return c >= 0x20 && c < 0x7F; }));
  EXPECT_FALSE(std::filesystem::exists(game.Folder() + "/gsave00.dat"));
}

}  // namespace
}  // namespace quill
