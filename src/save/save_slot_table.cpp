/*
 * Keeps the slot list as parallel vectors: one index names the same entry in each per-entry list,
 * so AddEntry appends to all of them and Clear empties them together. The thumbnails stand apart,
 * indexed by slot number, and exist once ParseDefinition has run.
 */
#include "save/save_slot_table.h"

#include <algorithm>

namespace quill {
namespace {

constexpr unsigned char kLabelEnd = 201;

}  // namespace

void SaveSlotTable::ParseDefinition(const std::string& record) {
  std::size_t p = 0;
  if (const std::size_t end = record.find(static_cast<char>(kLabelEnd)); end != std::string::npos) {
    emptyLabel = record.substr(0, end);
    p = end + 1;
  }
  // A record too short for all sixteen numbers reads the missing bytes as 0.
  const auto byteAt = [&](std::size_t i) -> unsigned {
    return i < record.size() ? static_cast<unsigned char>(record[i]) : 0u;
  };
  int numbers[16];
  for (int k = 0; k < 16; ++k) {
    const unsigned h = byteAt(p + 2 * static_cast<std::size_t>(k));
    const unsigned l = byteAt(p + 2 * static_cast<std::size_t>(k) + 1);
    // The high byte weighs 254 and a byte of 255 counts as 0: bytes 2 and 10 give 518, bytes 255
    // and 7 give 7.
    numbers[k] = static_cast<int>((h == 0xFF ? 0 : h * 254) + (l == 0xFF ? 0 : l));
  }
  backgroundPicture = numbers[0];
  COLORREF* colours[5] = {&emptyThumbnailColour, &slotTextColour, &newMarkColour, &rowColour,
                          &highlightColour};
  for (int c = 0; c < 5; ++c) {
    // Colour c takes numbers 1 + 3c to 3 + 3c, so the last uses 13 to 15. Channels 10, 20 and 30
    // pack to 0x001E140A.
    const auto channel = [&](int k) { return static_cast<COLORREF>(numbers[1 + 3 * c + k] % 256); };
    *colours[c] = channel(0) | channel(1) << 8 | channel(2) << 16;
  }
  for (int i = 0; i < kThumbnailSlots; ++i)
    slotThumbnails.emplace_back(ByteBuffer::kStepCData);
}

void SaveSlotTable::Clear() {
  stampTexts.clear();
  slotPaths.clear();
  slotStates.clear();
  slotNumbers.clear();
  slotTitles.clear();
  slotDescriptions.clear();
  foundCount = 0;
  dataCount = 0;
  latestIndex = -1;
}

void SaveSlotTable::AddEntry(int state, const std::string& stamp, const std::string& title,
                             const std::string& description, const std::string& path, int slot) {
  slotStates.push_back(state);
  stampTexts.push_back(stamp);
  slotTitles.push_back(title);
  slotDescriptions.push_back(description);
  slotPaths.push_back(path);
  slotNumbers.push_back(slot);
  // foundCount and latestIndex are left to the caller.
  if (state == kHasData)
    ++dataCount;
}

ByteBuffer* SaveSlotTable::Thumbnail(int slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= slotThumbnails.size())
    return nullptr;
  return &slotThumbnails[static_cast<std::size_t>(slot)];
}

}  // namespace quill
