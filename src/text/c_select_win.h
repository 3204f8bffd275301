// The list of choices drawn inside the message window: the items' clear texts and values, and
// how a pick is used.
#pragma once

#include <cstdint>
#include <optional>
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

  // The use of the list's picks from its begin command: 1, a pick's value goes to the result
  // variable; 2, the value is a line to jump to. Nothing else of the list changes.
  void UsePicksAs(std::int32_t kind) { useKind = kind; }
  // The next item's value: the next message-text line begins that item.
  void BeginChoice(std::int32_t value);
  // The value a cancel gives; the next message-text line begins the cancel item, which gives
  // that value when it is picked.
  void BeginCancelChoice(std::int32_t value);
  // The variable a pick's value goes to, from the list's show command.
  void PickInto(std::int32_t variable) { resultVariable = variable; }
  // A pick was taken: the list is emptied and its picks have no use until the next begin.
  void EndPick();

  bool PickSetsVariable() const { return useKind == 1; }
  bool PickJumpsToLine() const { return useKind == 2; }
  std::int32_t UseKind() const { return useKind; }
  std::int32_t ResultVariable() const { return resultVariable; }
  // -1: a cancel opens the right-click menu instead of giving a value.
  std::int32_t CancelValue() const { return cancelValue; }
  std::int32_t SizeValue() const { return sizeValue; }
  std::int32_t NextValue() const { return nextValue; }
  // The items' clear texts, each line ending with one 0xFE, and their values.
  const std::vector<std::string>& Texts() const { return texts; }
  const std::vector<std::int32_t>& Values() const { return values; }
  bool Empty() const { return texts.empty(); }
  // The value of item `index`; none for an index the list lacks (the item rectangles and the
  // values come apart only in a damaged save).
  std::optional<std::int32_t> ValueAt(int index) const;
  // Some item runs over more than one line.
  bool MultiLine() const { return multiLine != 0; }

  // What the drawing keeps with the list: whether it has been shown, the item under the mouse
  // (-1 none), whether its items are to be drawn again, and the distance between the items' tops
  // (0: the message window's line pitch).
  bool Shown() const { return shown != 0; }
  void MarkShown() { shown = 1; }
  int Hovered() const { return hovered; }
  // The item under the mouse changed to `hit`: its items are drawn again. False when it is the
  // same one.
  bool MoveHover(int hit);
  void MarkForRedraw() { redraw = 1; }
  // Whether the items are to be drawn again; they are not asked for again until marked.
  bool TakeRedraw();
  int ItemPitch() const { return itemPitch; }

 protected:
  // A position or distance of a loaded layout, held to a range far past any screen so that the
  // pen arithmetic of drawing the list cannot overflow whatever a damaged save holds.
  static std::int32_t HoldLayoutValue(std::int32_t v);
  // The popup and the select-pop lay their items out and keep the pitch in their layout blobs.
  std::int32_t itemPitch = 0;

 private:
  std::vector<std::string> texts;
  std::vector<std::int32_t> values;
  std::int32_t nextValue = 0;
  std::int32_t resultVariable = 0;
  std::int32_t shown = 0;
  std::int32_t hovered = -1;
  std::int32_t redraw = 1;
  std::int32_t newItemPending = 0;
  std::int32_t useKind = 0;
  std::int32_t sizeValue = 0;
  std::int32_t cancelValue = -1;
  std::int32_t multiLine = 0;
};

}  // namespace quill
