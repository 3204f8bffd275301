// The catalogue of one kind of save slot (numbered or quick) that the save/load screen lists:
// per slot its time stamp, title, description, path, state and thumbnail, refreshed by every
// scan of the save folder; and the screen's appearance read from the system data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/byte_buffer.h"

namespace quill {

class SaveSlotTable {
 public:
  using COLORREF = std::uint32_t;  // 0x00BBGGRR

  // Slot states.
  static constexpr int kOtherVersion = -1;
  static constexpr int kNoFile = 0;
  static constexpr int kHasData = 1;
  // Thumbnail buffers each table holds, one per slot number.
  static constexpr int kThumbnailSlots = 100;

  SaveSlotTable() = default;

  // The system data's slot-list record: the empty-slot label up to the byte 201, then sixteen
  // two-byte numbers (the background picture and five colours). Adds the thumbnail buffers.
  void ParseDefinition(const std::string& record);
  // Empties the per-entry lists and the counts; the label, the appearance and the thumbnails
  // stay.
  void Clear();
  // Appends the entry of slot `slot`.
  void AddEntry(int state, const std::string& stamp, const std::string& title,
                const std::string& description, const std::string& path, int slot);
  // The thumbnail buffer of a slot number, or null for a number outside the table.
  ByteBuffer* Thumbnail(int slot);

  std::string emptyLabel;
  std::vector<std::string> stampTexts;
  std::vector<std::string> slotPaths;
  std::vector<int> slotStates;
  std::vector<int> slotNumbers;
  std::vector<std::string> slotTitles;
  std::vector<ByteBuffer> slotThumbnails;
  std::vector<std::string> slotDescriptions;
  int backgroundPicture = 0;
  COLORREF emptyThumbnailColour = 0;
  COLORREF slotTextColour = 0;
  COLORREF newMarkColour = 0;
  COLORREF rowColour = 0;
  COLORREF highlightColour = 0;
  int saveLoadMode = 0;
  int foundCount = 0;
  int dataCount = 0;
  int latestIndex = -1;
};

}  // namespace quill
