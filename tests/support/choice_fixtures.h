// Choice windows given their state the way a saved game gives it: through their list blob and
// their layout blobs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "text/popup_window.h"
#include "text/selectpop_window.h"

namespace quill::test {

// The fields of a list's save blob, in its order.
struct ListFields {
  std::vector<std::string> texts;
  std::vector<std::int32_t> values;
  std::int32_t shown = 0;
  std::int32_t useKind = 0;
  std::int32_t resultVariable = 0;
  std::int32_t sizeValue = 0;
  std::int32_t cancelValue = -1;
  std::int32_t multiLine = 0;
};

// The fields of the popup's layout blob, in its order.
struct PopupLayoutFields {
  std::int32_t popupWidth = 0;
  std::int32_t popupHeight = 0;
  Rect textRect{};
  std::int32_t laidOut = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t itemPitch = 0;
  std::int32_t centred = 0;
};

// The fields of the select-pop's layout blob, in its order.
struct SelectpopLayoutFields {
  std::int32_t reserved[2] = {0, 0};
  Rect listRect{};
  std::int32_t built = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t itemPitch = 0;
  std::int32_t itemCount = 0;
};

std::vector<std::uint8_t> ListBlob(const ListFields& f);
std::vector<std::uint8_t> PopupLayoutBlob(const PopupLayoutFields& f);
std::vector<std::uint8_t> SelectpopLayoutBlob(const SelectpopLayoutFields& f);

// The list loaded from its blob.
void LoadList(CSelectWin& w, const ListFields& f);
void LoadLayout(PopupWindow& p, const PopupLayoutFields& f);
void LoadLayout(SelectpopWindow& s, const SelectpopLayoutFields& f);

// A window's blob as it saves it.
std::vector<std::uint8_t> SavedBytes(const CData& w);

}  // namespace quill::test
