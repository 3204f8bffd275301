/*
 * Fills a kit game's archives with solid pictures, a clip and animation sets that refer to one
 * another by number, to be added before the kit writes the game to a folder.
 */
#include "support/set_fixtures.h"

#include "kit/definition_records.h"
#include "kit/picture_writer.h"

namespace quill::test {

void AddShowAndClipSets(KitGame& kit) {
  kit.archives.Add('b', 0, OpaquePicture(4, 4, 0, 0, 0));
  kit.archives.Add('b', 1, OpaquePicture(20, 20, 255, 0, 0));
  kit.archives.Add('b', 2, OpaquePicture(20, 20, 0, 0, 255));
  kit.archives.Add('b', 3, OpaquePicture(20, 20, 0, 255, 0));
  kit.archives.Add('b', 4, OpaquePicture(4, 4, 0, 128, 0));
  kit.archives.Add('p', 0,
                   DefinitionRecord(kit::WriteClip, "cover 3\nsequence\nframe 1 4 0 0 30\n"));
  // The sets' 20-pixel pictures start at x = 0, 40, 100 and 200 and never overlap, so a pixel
  // tells which one is drawn.
  kit.archives.Add('f', 0,
                   DefinitionRecord(kit::WriteAnimationSet,
                                    "pictures 0 1 2\nplacement 0 0 3 0\nplacement 100 50 3 0\n"));
  kit.archives.Add(
      'f', 1,
      DefinitionRecord(kit::WriteAnimationSet, "pictures 0\nclips 0\nplacement 200 0 4 0\n"));
  kit.archives.Add('f', 2,
                   DefinitionRecord(kit::WriteAnimationSet, "pictures 0 2\nplacement 40 0 3 0\n"));
}

}  // namespace quill::test
