// The quick commands: opcode 85 saves into the quick slot that is free or was written longest
// ago, without asking; opcode 86 asks and loads the newest quick save.
#include <cstdio>
#include <ctime>

#include "resources/save_strings.h"
#include "script/main_executive.h"

namespace quill {

void MainExecutive::QuickSave() {
  ScanSaveSlots();
  std::tm limit{};
  limit.tm_year = 2038 - 1900;
  limit.tm_mon = 0;
  limit.tm_mday = 18;
  limit.tm_isdst = -1;
  std::time_t oldest = std::mktime(&limit);
  int k = 0;
  std::string target;
  for (int s = 0; s < SaveSlots::kQuickSlotCount; ++s) {
    const std::string path = SlotPath(true, s);
    const std::time_t t = SlotFileTime(path);
    if (t == -1) {
      target = path;
      break;
    }
    if (t < oldest) {
      oldest = t;
      k = s;
    }
  }
  if (target.empty())
    target = SlotPath(true, k);
  // Success stays silent, as the command asks; a failure is reported, since the player would
  // otherwise believe the game kept.
  WriteSaveImage(target);
}

void MainExecutive::QuickLoad() {
  ScanSaveSlots();
  char boxCaption[1200];
  std::snprintf(boxCaption, sizeof boxCaption, resources::kQuickLoadCaptionFormat, caption.c_str());
  const SaveSlotTable& quick = saveSlots.quickSlots;
  std::string path;
  std::time_t newest = 0;
  for (std::size_t e = 0; e < quick.slotStates.size(); ++e) {
    if (quick.slotStates[e] != SaveSlotTable::kHasData)
      continue;
    const std::time_t t = SlotFileTime(quick.slotPaths[e]);
    if (path.empty() || t > newest) {
      newest = t;
      path = quick.slotPaths[e];
    }
  }
  if (path.empty() || SlotFileTime(path) == -1) {
    platform_.messageBox.Show(resources::kNoQuickSaveText, boxCaption,
                              platform::MB_ICONINFORMATION);
    return;
  }
  if (platform_.messageBox.Show(resources::kLoadQuestion, boxCaption,
                                platform::MB_ICONQUESTION | platform::MB_YESNO) != platform::IDYES)
    return;
  ByteBuffer image{ByteBuffer::kStepSaveImage};
  if (!ReadSlotFile(path, image))
    return;
  if (const SaveImageCheck check = CheckSaveImage(image); check != SaveImageCheck::Good) {
    platform_.messageBox.Show(check == SaveImageCheck::OtherVersion
                                  ? resources::kOtherVersionSaveText
                                  : resources::kLoadFailedText,
                              boxCaption, platform::MB_ICONERROR);
    return;
  }
  saveImage = std::move(image);
  ApplySaveImage();
}

}  // namespace quill
