// Start-up of the archive's part sets and clickable maps.
#include "script/main_executive.h"

namespace quill {

void MainExecutive::LoadClickableMaps() {
  PartSets.clear();
  for (int i = 0; i < lzw.EntryCount('d'); ++i) {
    currentPartSet.Clear();
    lzw.LoadPartSet(i, -1, currentPartSet);
    PartSets.push_back(currentPartSet);
  }
  currentPartSet.Clear();
  clickableMaps.clear();
  for (int i = 0; i < lzw.EntryCount('e'); ++i) {
    auto map = std::make_unique<GGClickableMap>();
    lzw.LoadClickableMap(i, -1, *map);
    clickableMaps.push_back(std::move(map));
  }
}

}  // namespace quill
