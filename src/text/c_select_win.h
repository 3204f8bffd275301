// The list of choices drawn inside the message window: the items' clear texts and values, and
// how a pick is used.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/c_data.h"
#include "script/script_line.h"

namespace quill {

class CSelectWin : public CData {
 public:
  CSelectWin() = default;

  void Save() override;
  void Load() override;
  void CopyFrom(const CSelectWin& other);
  // Empties the list for a new one; the result variable, use kind and size value stay.
  void Reset();
  // A message-text line becomes an item or a further line of the last item; 0 for other lines.
  int AddChoice(const ScriptLine& line);
  // The size value from a list's size step: ten per step from the font size, the font size
  // itself for 9999.
  void TakeSizeStep(int fontSize, std::int32_t step);

  // Each line of an item ends with one 0xFE.
  std::vector<std::string> texts;
  std::vector<std::int32_t> values;
  std::int32_t nextValue = 0;
  std::int32_t resultVariable = 0;
  std::int32_t shown = 0;
  std::int32_t hovered = -1;
  std::int32_t redraw = 1;
  std::int32_t newItemPending = 0;
  // 1: the value goes to the result variable; 2: the value is a line to jump to.
  std::int32_t useKind = 0;
  std::int32_t sizeValue = 0;
  std::int32_t cancelValue = -1;
  std::int32_t multiLine = 0;
  std::int32_t itemPitch = 0;

 protected:
  // A position or distance of a loaded layout, held to a range far past any screen so that the
  // pen arithmetic of drawing the list cannot overflow whatever a damaged save holds.
  static std::int32_t HoldLayoutValue(std::int32_t v);
};

}  // namespace quill
