/*
 * Collects a game's system data, archive entries and script sources in memory and writes them to a
 * folder in one go. Write assembles the scripts, merges them with the ready-made entries and adds
 * the system file last, working on a copy so that the same KitGame can be written again. The
 * picture and definition helpers produce item bytes that a test can put into the archives.
 */
#include "support/kit_game.h"

#include <gtest/gtest.h>

#include "kit/picture_writer.h"
#include "kit/script_assembler.h"

namespace quill::test {

namespace {

std::vector<std::uint8_t> OneColour(int width, int height, std::uint8_t r, std::uint8_t g,
                                    std::uint8_t b, kit::OwnFormatKind kind) {
  kit::RgbaImage image{width, height, {}};
  for (int i = 0; i < width * height; ++i)
    image.rgba.insert(image.rgba.end(), {r, g, b, 255});
  return kit::WriteOwnFormatItem(image, kind);
}

}  // namespace

std::vector<std::uint8_t> OpaquePicture(int width, int height, std::uint8_t r, std::uint8_t g,
                                        std::uint8_t b) {
  return OneColour(width, height, r, g, b, kit::OwnFormatKind::kOpaque);
}

std::vector<std::uint8_t> AlphaPicture(int width, int height, std::uint8_t r, std::uint8_t g,
                                       std::uint8_t b) {
  return OneColour(width, height, r, g, b, kit::OwnFormatKind::kAlpha);
}

std::vector<std::uint8_t> DefinitionRecord(DefinitionWriter write, std::string_view text) {
  std::vector<std::uint8_t> out;
  std::string error;
  EXPECT_TRUE(write(text, out, error)) << error;
  return out;
}

KitGame::KitGame() {
  system.caption = "Quill Test";
  system.keys = {{"W:", 1280}, {"H:", 720}, {"L:", 10}};
  archives.Add('a', 0, {});
}

void KitGame::Write(const std::string& folder) const {
  std::vector<std::uint8_t> systemFile;
  std::string error;
  // ASSERT_TRUE returns from Write, so an error here or in a script leaves the folder without any
  // archive written by this call.
  ASSERT_TRUE(kit::WriteSystemFile(system, systemFile, error)) << error;
  kit::GameArchiveWriter out = archives;
  if (!scripts.empty()) {
    // With script sources present the writer starts empty and takes the assembled scripts first;
    // the entries of the four pairs are then copied over, apart from those a script replaces.
    out = kit::GameArchiveWriter{};
    for (const auto& [number, source] : scripts) {
      const kit::AssembledScript script = kit::AssembleScript(source);
      ASSERT_TRUE(script.ok) << "script " << number << ": " << script.error;
      out.Add('a', static_cast<std::uint32_t>(number), script.bytes);
    }
    for (const kit::ArchivePairWriter* pair :
         {&archives.scripts, &archives.pictures, &archives.sounds, &archives.patch}) {
      // The pair's address tells which member of archives it is, and so which member of out
      // receives its entries.
      kit::ArchivePairWriter& target = pair == &archives.scripts    ? out.scripts
                                       : pair == &archives.pictures ? out.pictures
                                       : pair == &archives.sounds   ? out.sounds
                                                                    : out.patch;
      for (const kit::ArchiveEntry& entry : pair->Entries()) {
        // With a source for script 0 only, the constructor's empty 'a' 0 is dropped, while an 'a'
        // 5 or a 'b' 0 is kept.
        if (entry.letter != 'a' || scripts.count(static_cast<int>(entry.number)) == 0)
          target.Add(entry);
      }
    }
  }
  // Set after the merge, since out may have been replaced by a fresh writer above.
  out.SetSystemFile(std::move(systemFile));
  ASSERT_TRUE(out.Write(folder, error)) << error;
}

void WriteMinimalGame(const std::string& folder) {
  KitGame().Write(folder);
}

}  // namespace quill::test
