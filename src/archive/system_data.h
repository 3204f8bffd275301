// What the system file and the name lists give the rest of the engine: the caption, the key
// list with its parsed keys and the copies the engine reads most, the text-window specs, the
// empty-slot label, the two button-map sections, and the music and movie file names.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "archive/system_key_table.h"
#include "base/byte_buffer.h"

namespace quill {

struct SystemData {
  std::string windowCaption;
  std::string keyListText;
  std::array<std::string, 3> textWindowSpecs;
  std::string emptySlotLabel;
  SystemKeyTable systemKeys;
  ByteBuffer buttonMapSectionA{ByteBuffer::kStepGlobalSave};
  ByteBuffer buttonMapSectionB{ByteBuffer::kStepGlobalSave};
  // Copies of "W:", "H:", "T:" and "C:".
  int screenWidth = 0;
  int screenHeight = 0;
  int textWindowKind = 0;
  int clickWaitAnimation = 0;

  std::vector<std::string> bgmFileNames;
  std::vector<std::string> movieFileNames;
};

}  // namespace quill
