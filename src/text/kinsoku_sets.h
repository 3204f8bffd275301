// The line-breaking sets of the system data as character codes (first byte × 256 + second):
// "AH:" characters that may not begin a line, "AL:" the stricter set, and "WC:" the characters
// after which typing pauses.
#pragma once

#include <string_view>
#include <vector>

namespace quill {

class KinsokuSets {
 public:
  // Each record is a zero-terminated text whose characters follow its prefix (from byte 2
  // without one); pairs ending in a line end are no characters.
  void Load(std::string_view recordAH, std::string_view recordAL, std::string_view recordWC);
  // 2 for a member of "AL:", 1 for one of "AH:", else 0.
  int BreakClass(unsigned code) const;
  bool Waits(unsigned code) const;

 private:
  std::vector<unsigned> kinsokuSetAH, kinsokuSetAL, waitSet;
};

}  // namespace quill
