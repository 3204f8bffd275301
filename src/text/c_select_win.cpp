#include "text/c_select_win.h"

#include <algorithm>
#include <limits>

#include "text/choice_item_text.h"

namespace quill {

void CSelectWin::Reset() {
  nextValue = 0;
  shown = 0;
  hovered = -1;
  redraw = 1;
  newItemPending = 0;
  cancelValue = -1;
  texts.clear();
  values.clear();
  multiLine = 0;
  itemPitch = 0;
}

int CSelectWin::AddChoice(const ScriptLine& line) {
  if (line.length < 1 || line.text[0] != 'S')
    return 0;
  std::string t = ChoiceItemText(line);
  // A line with no item begun yet starts one, so that a list never continues an item it lacks.
  if (newItemPending != 0 || texts.empty()) {
    texts.push_back(std::move(t));
    values.push_back(nextValue);
    newItemPending = 0;
  } else {
    texts.back() += t;
    multiLine = 1;
  }
  return 1;
}

void CSelectWin::BeginChoice(std::int32_t value) {
  nextValue = value;
  newItemPending = 1;
}

void CSelectWin::BeginCancelChoice(std::int32_t value) {
  cancelValue = value;
  nextValue = value;
  newItemPending = 1;
}

void CSelectWin::EndPick() {
  useKind = 0;
  Reset();
}

std::optional<std::int32_t> CSelectWin::ValueAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= values.size())
    return std::nullopt;
  return values[static_cast<std::size_t>(index)];
}

bool CSelectWin::MoveHover(int hit) {
  if (hit == hovered)
    return false;
  hovered = hit;
  redraw = 1;
  return true;
}

bool CSelectWin::TakeRedraw() {
  const bool due = redraw != 0;
  redraw = 0;
  return due;
}

void CSelectWin::CopyFrom(const CSelectWin& other) {
  texts = other.texts;
  values = other.values;
  nextValue = other.nextValue;
  resultVariable = other.resultVariable;
  shown = other.shown;
  hovered = other.hovered;
  redraw = other.redraw;
  newItemPending = other.newItemPending;
  useKind = other.useKind;
  sizeValue = other.sizeValue;
  cancelValue = other.cancelValue;
  multiLine = other.multiLine;
  itemPitch = other.itemPitch;
}

void CSelectWin::TakeSizeStep(int fontSize, std::int32_t step) {
  constexpr std::int32_t kFontHeightSize = 9999;
  // The step comes from the script: held to the integer range rather than overflowing it.
  const std::int64_t stepped = std::int64_t{fontSize} + std::int64_t{10} * step;
  sizeValue = step == kFontHeightSize ? fontSize
                                      : static_cast<std::int32_t>(std::clamp<std::int64_t>(
                                            stepped, std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max()));
}

std::int32_t CSelectWin::HoldLayoutValue(std::int32_t v) {
  constexpr std::int32_t kLimit = 1 << 20;
  return std::clamp(v, -kLimit, kLimit);
}

void CSelectWin::Save() {
  BeginSave();
  AppendInt32(static_cast<std::int32_t>(texts.size()));
  for (const std::string& t : texts)
    AppendString(t);
  AppendInt32(static_cast<std::int32_t>(values.size()));
  for (std::int32_t v : values)
    AppendInt32(v);
  AppendInt32(shown);
  AppendInt32(useKind);
  AppendInt32(resultVariable);
  AppendInt32(sizeValue);
  AppendInt32(cancelValue);
  AppendInt32(multiLine);
}

void CSelectWin::Load() {
  // Counts from a damaged save are not trusted: reading stops at the first item or value the
  // buffer does not hold, and an item without a value is dropped, so a pick never reads past
  // the values. A loaded list replaces the one the window holds.
  texts.clear();
  values.clear();
  std::int32_t n = 0;
  ReadInt32(n);
  for (std::int32_t i = 0; i < n; ++i) {
    std::string t;
    if (!ReadString(t))
      break;
    texts.push_back(std::move(t));
  }
  std::int32_t v = 0;
  ReadInt32(v);
  for (std::int32_t i = 0; i < v; ++i) {
    std::int32_t value = 0;
    if (!ReadInt32(value))
      break;
    values.push_back(value);
  }
  const std::size_t count = std::min(texts.size(), values.size());
  texts.resize(count);
  values.resize(count);
  ReadInt32(shown);
  ReadInt32(useKind);
  ReadInt32(resultVariable);
  ReadInt32(sizeValue);
  ReadInt32(cancelValue);
  ReadInt32(multiLine);
  redraw = 1;
}

}  // namespace quill
