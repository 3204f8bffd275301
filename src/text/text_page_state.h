// The layout state of the page being typed; the message window keeps one more as a checkpoint.
#pragma once

#include <cstdint>
#include <string>

namespace quill {

struct TextPageState {
  TextPageState() = default;

  // Both texts empty and every field at its reset value; the text area and the used height stay.
  void Reset();
  // Every field but the used height.
  void CopyFrom(const TextPageState& other);

  std::uint8_t keyByte = 0;
  std::int32_t readPosition = 0;
  std::int32_t lineCount = 0;
  std::int32_t secondLineCount = 0;
  std::int32_t penX = 0;
  std::int32_t penY = 0;
  // Clear characters of the page; 0xFE 0xFE ends a line, 0xFF 0xFF opens a ruby group.
  std::string pageText;
  std::string previousPageText;
  std::int32_t clickWait = 0;
  std::int32_t pageShown = 0;
  std::int32_t fitCheck = 0;
  std::int32_t iconPlaced = 0;
  std::int32_t dirty = 0;
  std::int32_t choicePenX = 0;
  std::int32_t choicePenY = 0;
  std::int32_t choiceEndY = 0;
  std::int32_t choiceEndX = 0;
  std::int32_t choiceKind = 0;
  std::int32_t waitIconSwitch = 1;
  std::int32_t placeIconOnRedraw = 0;
  std::int32_t areaTop = 0;
  std::int32_t areaLeft = 0;
  std::int32_t areaRight = 0;
  std::int32_t areaBottom = 0;
  std::int32_t usedHeight = 0;
  std::int32_t layout = -1;
  std::int32_t rememberedLayout = -1;
  std::int32_t voiceNumber = -1;
  std::int32_t autoCountedLength = 0;
  // The layout without drawing filled the page where typing would wait for a click; a new page
  // clears it. Not saved: a fast-forward cannot be saved.
  std::int32_t pageFull = 0;
};

}  // namespace quill
