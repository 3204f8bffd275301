/*
 * Runs the whole game build and reads the result back the way the engine does. The demo is started
 * in a headless engine, while a small hand-written game is opened through the archive reader to
 * check entries, options, a patch and data files. A table of faulty manifests then checks the
 * error text. Every build gets a source folder holding game.manifest and the files it names, and
 * an output folder that a later build may reuse.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "archive/lzw.h"
#include "kit/game_build.h"
#include "kit/sjis.h"
#include "support/headless_game.h"
#include "support/temp_dir.h"

namespace quill {
namespace {

// Missing parent folders are made first. An existing file is truncated, which the patch test needs
// when it replaces game.manifest for its second build.
void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

TEST(GameBuild, TheDemoBuildsAndTheEngineStartsOnIt) {
  test::TempDir out;
  std::string error;
  ASSERT_TRUE(kit::BuildGame(QUILL_DEMO_SOURCE_DIR, out.Path(), error)) << error;
  test::HeadlessGame game(out.Str());
  ASSERT_TRUE(game.StartUp());
  // An empty history means start-up raised no message box, which a success result alone would not
  // show.
  EXPECT_TRUE(game.Platform().messageBox.History().empty());
  EXPECT_EQ(game.Engine().startup.Initialised(), 1);
  std::string caption;
  // The engine holds its caption in Shift-JIS, so the UTF-8 literal is converted before the
  // comparison.
  ASSERT_TRUE(kit::Utf8ToSjis("Quill デモ", caption));
  EXPECT_EQ(game.Engine().caption.Text(), caption);
  EXPECT_EQ(game.Engine().draw.Width(), 1280);
}

TEST(GameBuild, ManifestEntriesPatchesAndDataFiles) {
  test::TempDir src;
  test::TempDir out;
  WriteText(src.Path() / "system.txt", "caption T\nkey W: 64\nkey H: 48\nkey BV: 2\n");
  WriteText(src.Path() / "pic0.bin", std::string(3000, 'p'));
  WriteText(src.Path() / "pic1.bin", "second");
  WriteText(src.Path() / "fix.bin", "patched voice");
  WriteText(src.Path() / "voice.bin", "voice");
  WriteText(src.Path() / "pairs.txt", "1 2  3 4 # two pairs\n");
  // Voice j 0 is given twice, once plainly and once as a patch. The two sources hold different
  // text, so the read below shows which one wins.
  WriteText(src.Path() / "game.manifest",
            "system system.txt\n"
            "a 0 empty -\n"
            "b 0 raw pic0.bin\n"
            "b 1 raw pic1.bin file=1   # in the second picture file\n"
            "j 0 raw voice.bin\n"
            "h 0 name ongaku.ogg\n"
            "v 0 pairs pairs.txt\n"
            "patch j 0 raw fix.bin\n");
  std::string error;
  ASSERT_TRUE(kit::BuildGame(src.Path(), out.Path(), error)) << error;
  LZW lzw;
  lzw.OpenArchivesAndStartScript(out.Str());
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(lzw.ReadLetterEntry('b', 0, bytes), 1);
  EXPECT_EQ(bytes.size(), 3000u);
  EXPECT_EQ(lzw.Entries('b')[1].dataFileFlag, 1);
  ASSERT_EQ(lzw.ReadVoice(0, bytes), 1);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "patched voice");
  lzw.ReadBgmFileNames();
  EXPECT_EQ(lzw.System().bgmFileNames, std::vector<std::string>{"ongaku.ogg"});
  std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
  lzw.ReadPairLists(pairs);
  // The source line "1 2  3 4 # two pairs" holds four numbers, giving (1,2) and (3,4); the double
  // space and the comment add nothing.
  EXPECT_EQ(pairs.size(), 2u);
  EXPECT_EQ(lzw.System().screenWidth, 64);
  EXPECT_EQ(lzw.SeenFlagCount(), 2);

  // A rebuild without the patch removes the old patch pair.
  WriteText(src.Path() / "game.manifest", "system system.txt\na 0 empty -\n");
  // The build goes into the same output folder, where the first one left its patch pair; a new
  // folder would pass the check below without any removal.
  ASSERT_TRUE(kit::BuildGame(src.Path(), out.Path(), error)) << error;
  EXPECT_FALSE(std::filesystem::exists(out.Path() / "patch01.dat"));
}

TEST(GameBuild, ManifestErrorsNameTheLine) {
  struct Case {
    const char* manifest;
    const char* error;
  };
  const Case cases[] = {
      {"a 0 empty -\n", "game.manifest line 1: no system line"},
      {"system s.txt\n\na 0 nosuchkind x\n", "game.manifest line 3: unknown kind nosuchkind"},
      {"system s.txt\nab 0 raw x\n",
       "game.manifest line 2: expected: LETTER NUMBER KIND SOURCE [file=N]"},
      {"system s.txt\nb 0 empty - file=2\n", "game.manifest line 2: unknown option file=2"},
      {"system missing.txt\n", nullptr},
  };
  for (const Case& c : cases) {
    test::TempDir src;
    test::TempDir out;
    // Each case gets a valid s.txt, so the manifests naming it fail for their own fault and not
    // for an absent system file.
    WriteText(src.Path() / "s.txt", "caption T\n");
    WriteText(src.Path() / "game.manifest", c.manifest);
    std::string error;
    EXPECT_FALSE(kit::BuildGame(src.Path(), out.Path(), error)) << c.manifest;
    if (c.error != nullptr)
      EXPECT_EQ(error, c.error);
    else
      EXPECT_NE(error.find("missing.txt"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace quill
