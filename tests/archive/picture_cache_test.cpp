/*
 * Checks how LZW loads, shares, patches and releases pictures, using small archives written to a
 * temporary folder. A test adds items to `game`, then Open writes them out and opens them, so
 * items must be added before that call. LoadPicture returns 1 when it decodes a picture and 0 both
 * for a cache hit and for a failure, so the tests ask GetCachedPicture to tell those two apart.
 * Widths and red values differ between items so that a loaded picture shows where it came from.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/lzw.h"
#include "graphics/c_picture.h"
#include "kit/picture_writer.h"
#include "platform/headless/headless_platform.h"
#include "support/engine_texts.h"
#include "support/file_bytes.h"
#include "support/kit_game.h"
#include "support/temp_dir.h"

namespace quill {
namespace {

// A w × 1 opaque picture of one colour.
kit::Bytes Item(int w, std::uint8_t red) {
  // The buffer starts as zeros, so green and blue stay 0 and the loop sets just red (offset 0) and
  // alpha (offset 3) of each four-byte pixel.
  kit::RgbaImage image{w, 1, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * 4, 0)};
  for (int i = 0; i < w; ++i) {
    image.rgba[static_cast<std::size_t>(i) * 4] = red;
    image.rgba[static_cast<std::size_t>(i) * 4 + 3] = 255;
  }
  return kit::WriteOwnFormatItem(image, kit::OwnFormatKind::kOpaque);
}

class Pictures : public ::testing::Test {
 protected:
  Pictures() : platform(Options()), lzw(platform.images, platform.messageBox) {
    // With a BV: value of 100 there are seen flags for pictures 0 to 99.
    game.system.keys.emplace_back("BV:", 100);
  }
  platform::HeadlessOptions Options() {
    platform::HeadlessOptions o;
    o.exeFolder = folder.Str();
    return o;
  }
  void Open() {
    game.Write(folder.Str());
    lzw.OpenArchivesAndStartScript(folder.Str());
  }
  // The red of the picture's first pixel.
  int Red(const CPicture& p) { return p.colourPlane.data()[2]; }

  // Members are built in this order: Options() reads `folder` while `platform` is being made, and
  // `lzw` is given parts of `platform`. Reordering them would use an object before it exists.
  test::TempDir folder;
  test::KitGame game;
  platform::HeadlessPlatform platform;
  LZW lzw;
};

TEST_F(Pictures, OneSharedPictureMovesWithItsLastLoad) {
  // Picture i is i + 1 pixels wide, so picture 5 is recognised by its width of 6.
  for (int i = 0; i < 6; ++i)
    game.archives.Add('b', static_cast<std::uint32_t>(i),
                      Item(i + 1, static_cast<std::uint8_t>(i)));
  Open();
  EXPECT_EQ(lzw.LoadPicture(5, 10, 20), 1);
  const auto first = lzw.GetCachedPicture(5);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width, 6);
  EXPECT_EQ(first->number, 5);
  // The second load finds the cached picture, so it returns 0, yet it still moves that object: the
  // new right edge is 30 + 6 = 36.
  EXPECT_EQ(lzw.LoadPicture(5, 30, 40), 0);
  EXPECT_EQ(lzw.GetCachedPicture(5), first);
  EXPECT_EQ(first->refCount, 2);
  EXPECT_EQ(first->x, 30);
  EXPECT_EQ(first->y, 40);
  EXPECT_EQ(first->rect.right, 36);
  // Numbers outside the list make no picture.
  EXPECT_EQ(lzw.LoadPicture(-1, 0, 0), 0);
  // Six pictures have the numbers 0 to 5, so 6 is the first one past the end.
  EXPECT_EQ(lzw.LoadPicture(6, 0, 0), 0);
  EXPECT_EQ(lzw.CachedPicture(-1), nullptr);
  EXPECT_EQ(lzw.CachedPicture(6), nullptr);
  EXPECT_EQ(lzw.CachedPictures(), (std::vector<const CPicture*>{first.get()}));
}

TEST_F(Pictures, SeenFlagsFollowTheirCount) {
  // This makes 101 pictures for 100 flags: picture 100 loads like the others but has no flag, and
  // asking for it gives 0.
  for (int i = 0; i <= 100; ++i)
    game.archives.Add('b', static_cast<std::uint32_t>(i), Item(1, 1));
  Open();
  EXPECT_EQ(lzw.LoadPicture(99, 0, 0), 1);
  EXPECT_EQ(lzw.PictureSeenFlag(99), 1);
  EXPECT_EQ(lzw.LoadPicture(100, 0, 0), 1);
  EXPECT_EQ(lzw.PictureSeenFlag(100), 0);
  // A flag cleared after the decode (as the global save does at start-up) is set again by the
  // next showing, which comes from the cache.
  lzw.SetPictureSeenFlag(99, 0);
  EXPECT_EQ(lzw.LoadPicture(99, 0, 0), 0);
  EXPECT_EQ(lzw.PictureSeenFlag(99), 1);
}

TEST_F(Pictures, PatchesReplacePicturesTheLastOneWinning) {
  game.archives.Add('b', 0, Item(1, 10));
  game.archives.Add('b', 1, Item(1, 11));
  // Both patches name picture 1. Widths 1, 2 and 3 stand for the archive, the first patch and the
  // second, so a width of 3 proves that the later patch won.
  game.archives.AddPatch('b', 1, Item(2, 20));
  game.archives.AddPatch('b', 1, Item(3, 21));
  Open();
  ASSERT_EQ(lzw.LoadPicture(1, 0, 0), 1);
  const auto patched = lzw.GetCachedPicture(1);
  EXPECT_EQ(patched->width, 3);
  EXPECT_EQ(Red(*patched), 21);
  EXPECT_EQ(patched->number, 1);
  EXPECT_EQ(lzw.PictureSeenFlag(1), 1);
  // Picture 0 has no patch and must still come from the plain archive.
  ASSERT_EQ(lzw.LoadPicture(0, 0, 0), 1);
  EXPECT_EQ(Red(*lzw.GetCachedPicture(0)), 10);
}

TEST_F(Pictures, ReleasingASlotLeavesOtherHoldersTheirPicture) {
  game.archives.Add('b', 0, Item(4, 7));
  Open();
  lzw.LoadPicture(0, 0, 0);
  lzw.LoadPicture(0, 0, 0);
  const std::shared_ptr<CPicture> holder = lzw.GetCachedPicture(0);
  // One release empties the slot even after two loads; it does not count down.
  lzw.ReleasePicture(0);
  EXPECT_EQ(lzw.GetCachedPicture(0), nullptr);
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->width, 4);             // still alive for the holder
  EXPECT_EQ(lzw.LoadPicture(0, 0, 0), 1);  // the next load decodes afresh
  // `holder` keeps the old object alive, so its address cannot be reused and a different pointer
  // really means a new picture.
  EXPECT_NE(lzw.GetCachedPicture(0), holder);
}

TEST_F(Pictures, DamagedItemsAndIndexBitmaps) {
  kit::Bytes damaged = Item(8, 1);
  damaged.resize(damaged.size() / 2);
  game.archives.Add('b', 0, damaged);
  game.archives.Add('o', 0, Item(5, 9));
  Open();
  EXPECT_EQ(lzw.LoadPicture(0, 0, 0), 0);
  // A return of 0 could also mean a cache hit; the empty slot shows that the load failed.
  EXPECT_EQ(lzw.GetCachedPicture(0), nullptr);
  const auto index = lzw.LoadIndexPicture(0);
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->width, 5);
  EXPECT_EQ(index->number, -1);
  EXPECT_EQ(lzw.LoadIndexPicture(1), nullptr);
  // Without decoders nothing loads.
  LZW bare;
  bare.OpenArchives(folder.Str());
  EXPECT_EQ(bare.LoadIndexPicture(0), nullptr);
}

TEST_F(Pictures, ACutOrMissingPictureFileIsNamedOnceAndTheGameGoesOn) {
  for (int i = 0; i < 3; ++i)
    game.archives.Add('b', static_cast<std::uint32_t>(i), Item(40, static_cast<std::uint8_t>(i)));
  game.archives.Add('n', 0, Item(40, 9));
  game.archives.Add('b', 3, Item(40, 3), 1);  // in dPia.dat
  game.Write(folder.Str());
  const std::string data = folder.Str() + "/dPi.dat";
  // Read before the loop, because the first pass overwrites the file with its own first third and
  // the second removes it.
  const kit::Bytes whole = test::ReadFileBytes(data);
  for (const bool missing : {false, true}) {
    SCOPED_TRACE(missing ? "missing" : "cut");
    if (missing) {
      std::filesystem::remove(data);
    } else {
      test::WriteFileBytes(data, {whole.begin(), whole.begin() + whole.size() / 3});
    }
    // Both passes share the platform, so old boxes must go for the count below to cover one pass.
    platform.messageBox.ClearHistory();
    // A new LZW for each pass starts with no cached pictures and no loss already reported.
    LZW cut(platform.images, platform.messageBox);
    cut.OpenArchivesAndStartScript(folder.Str());
    // What the file still holds loads; what it lost does not, and the first loss is named.
    EXPECT_EQ(cut.LoadPicture(0, 0, 0), missing ? 0 : 1);
    EXPECT_EQ(cut.LoadPicture(1, 0, 0), 0);
    EXPECT_EQ(cut.LoadPicture(2, 0, 0), 0);
    EXPECT_EQ(cut.LoadRulePicture(0), nullptr);
    // Picture 3 lies in the other archive file, which stays whole, so it loads in both passes.
    EXPECT_EQ(cut.LoadPicture(3, 0, 0), 1);
    const auto& boxes = platform.messageBox.History();
    // Three loads fail in the cut pass and four in the missing one, but either way there is a
    // single box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, test::CannotOpenText(data));
    EXPECT_EQ(boxes[0].style, platform::MB_ICONWARNING);
  }
}

}  // namespace
}  // namespace quill
