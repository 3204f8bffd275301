/*
 * Tells whether a bare file name, without folder, is one the engine writes: the two global names
 * are compared whole, slot names by prefix, digits and range.
 */
#include "save/save_file_names.h"

#include "save/global_save_file.h"
#include "save/save_slots.h"

namespace quill {
namespace {

// prefix, two digits below count, ".dat": the form of "save%02d.dat" and "Qsave%02d.dat".
bool IsSlotName(std::string_view name, std::string_view prefix, int count) {
  constexpr std::string_view kExtension = ".dat";
  // The exact length comes first, so both digit positions below exist.
  if (name.size() != prefix.size() + 2 + kExtension.size() || !name.starts_with(prefix) ||
      !name.ends_with(kExtension))
    return false;
  const char tens = name[prefix.size()];
  const char ones = name[prefix.size() + 1];
  if (tens < '0' || tens > '9' || ones < '0' || ones > '9')
    return false;
  // "Qsave49.dat" passes with 49 < 50; "Qsave50.dat" does not.
  return (tens - '0') * 10 + (ones - '0') < count;
}

}  // namespace

bool IsSaveFileName(std::string_view name) {
  return name == GlobalSaveFile::kName || name == GlobalSaveFile::kBackupName ||
         IsSlotName(name, "save", SaveSlots::kNumberedSlotCount) ||
         IsSlotName(name, "Qsave", SaveSlots::kQuickSlotCount);
}

}  // namespace quill
