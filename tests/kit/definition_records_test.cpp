/*
 * Checks the text forms of game definitions from both ends. One test writes sources and a manifest
 * into a temporary folder, builds a game from them, starts the engine headlessly on the result and
 * inspects the objects it filled. The other hands faulty text straight to the writer functions,
 * with no game or files, and compares the exact error. The first depends on its order: the build
 * must succeed before start-up, and start-up before any engine state is read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kit/definition_records.h"
#include "kit/game_build.h"
#include "support/headless_game.h"
#include "support/temp_dir.h"

namespace quill {
namespace {

// The stream is a temporary, so the file is flushed and closed before the function returns and a
// build can read it at once. Binary mode keeps each "\n" as one byte. The parent folder must
// already exist.
void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A game built from a manifest with every definition kind; start-up fills the renderer's clips
// and sets (the sentinel last) and the executive's part sets and clickable maps.
TEST(DefinitionRecords, ManifestKindsFillTheEngineAtStartUp) {
  test::TempDir src;
  test::TempDir out;
  WriteText(src.Path() / "system.txt", "caption T\nkey W: 64\nkey H: 48\n");
  WriteText(src.Path() / "clip.txt", "cover 2\nsequence\nframe 1 0 0 0 100\n");
  WriteText(src.Path() / "set0.txt", "pictures 0 1\nclips 0\nplacement 1 2 3 0\n");
  WriteText(src.Path() / "set1.txt", "pictures 0\nclips 5  # no such clip\n");
  WriteText(src.Path() / "seq.txt", "frame 0 100\n");
  WriteText(src.Path() / "moves.txt", "duration 20\nframe\nframe\nitem 0 1 255 0 0 0 0\n");
  WriteText(src.Path() / "parts0.txt", "base 1 0 0\nrecord\nrect 0 0 8 8\n");
  WriteText(src.Path() / "parts1.txt", "base 2 0 0\n");
  WriteText(src.Path() / "map.txt", "base 0\nbutton 1 0 0 32 16\nvalue 3\n");
  // Both e entries name the same map.txt, so the two maps have equal content and only the manifest
  // number can tell them apart.
  WriteText(src.Path() / "game.manifest",
            "system system.txt\n"
            "a 0 empty -\n"
            "p 0 clip clip.txt\n"
            "f 0 animation-set set0.txt\n"
            "f 1 animation-set set1.txt\n"
            "c 0 picture-sequence seq.txt\n"
            "m 0 action-sequence moves.txt\n"
            "d 0 part-set parts0.txt\n"
            "d 1 part-set parts1.txt\n"
            "e 0 clickable-map map.txt\n"
            "e 1 clickable-map map.txt\n");
  std::string error;
  ASSERT_TRUE(kit::BuildGame(src.Path(), out.Path(), error)) << error;
  test::HeadlessGame game(out.Str());
  ASSERT_TRUE(game.StartUp());
  const MainExecutive& engine = game.Engine();
  ASSERT_EQ(engine.startup.Initialised(), 1);

  const CDraw& draw = engine.draw;
  ASSERT_EQ(draw.Animations().clips.size(), 1u);
  EXPECT_EQ(draw.Animations().clips[0]->coverPicture, 2);
  // Two sets come from the manifest and the sentinel makes three, so it sits at index 2, which is
  // also the screen set's index.
  ASSERT_EQ(draw.Animations().sets.size(), 3u);
  EXPECT_EQ(draw.ScreenSetIndex(), 2);
  EXPECT_EQ(draw.Animations().sets[2]->number, 9999);
  EXPECT_EQ(draw.Animations().sets[2]->placementPositions.at(0), std::make_pair(0, 0));
  EXPECT_EQ(draw.Animations().sets[1]->number, 1);
  // This compares addresses: "clips 0" in set0.txt must resolve to the very clip object the list
  // owns, not to an equal copy.
  EXPECT_EQ(draw.Animations().sets[0]->clips.at(0), draw.Animations().clips[0].get());
  // A clip number outside the list resolves to an empty clip, keeping the clips aligned.
  EXPECT_EQ(draw.Animations().sets[1]->clips.at(0), &draw.Animations().missingClip);

  ASSERT_EQ(engine.clickableMaps.AllPartSets().size(), 2u);
  EXPECT_EQ(engine.clickableMaps.AllPartSets()[1].number, 1);
  EXPECT_EQ(engine.clickableMaps.AllPartSets()[1].basePicture, 2);
  // Each part set has only its own rectangles.
  EXPECT_TRUE(engine.clickableMaps.AllPartSets()[1].rectangles.rects.empty());
  EXPECT_EQ(engine.clickableMaps.AllPartSets()[0].rectangles.rects.size(), 1u);
  // Loading the part sets selects none of them: the current one still has number -1, although sets
  // 0 and 1 exist.
  EXPECT_EQ(engine.clickableMaps.CurrentPartSet().number, -1);
  ASSERT_EQ(engine.clickableMaps.MapCount(), 2u);
  EXPECT_EQ(engine.clickableMaps.Map(1)->MapIndex(), 1);
  ASSERT_EQ(engine.clickableMaps.Map(1)->Buttons().size(), 1u);
  EXPECT_EQ(engine.clickableMaps.Map(1)->Buttons()[0]->value, 3);
}

TEST(DefinitionRecords, SourceErrorsNameTheLine) {
  using Writer = bool (*)(std::string_view, std::vector<std::uint8_t>&, std::string&);
  // Messages carry the keyword in brackets when its values or position are wrong, but a word that
  // is no number gives only the line. 64770 is one past the largest picture value, and "value" is
  // unknown here because no button precedes it, while map.txt above uses it after one.
  const struct {
    Writer write;
    const char* text;
    const char* error;
  } cases[] = {
      {kit::WriteClip, "frame 1 2 3 4 5", "line 1 (frame): a frame before the first sequence"},
      {kit::WriteClip, "sequence\nframe 1 2", "line 2 (frame): wants 5 to 7 numbers"},
      {kit::WritePictureSequence, "frame 64770 1", "line 1 (frame): values are 0 to 64769"},
      {kit::WritePictureSequence, "", "a picture sequence needs a frame"},
      {kit::WriteAnimationSet, "placement 1 2 x", "line 1: not a 32-bit number: x"},
      {kit::WriteActionSequence, "item 1 2 3 4 5 6 7",
       "line 1 (item): an item before the first frame"},
      {kit::WritePartSet, "rect 1 2 3 4", "line 1 (rect): before the first record"},
      {kit::WriteClickableMap, "value 3", "line 1 (value): unknown keyword"},
  };
  for (const auto& c : cases) {
    // Fresh buffers for each case keep an earlier message from satisfying a later comparison.
    std::vector<std::uint8_t> out;
    std::string error;
    EXPECT_FALSE(c.write(c.text, out, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace quill
