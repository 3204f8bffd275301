// Whether a choice list waits for a pick, and the picture a popup or select-pop list stands on:
// one sprite on the top layer while such a list is shown.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "graphics/c_picture.h"
#include "graphics/sprite_record.h"
#include "platform/geometry.h"
#include "text/selectpop_window.h"

namespace quill {

class CDraw;

class OpenChoiceList {
 public:
  void Open() { choiceListOpen = 1; }
  void Close() { choiceListOpen = 0; }
  bool IsOpen() const { return choiceListOpen != 0; }
  // The flag as saved games hold it. A loaded game may hold any value: the places that ask for
  // exactly 1 (parking, saving, loading) read it as it is.
  std::int32_t Flag() const { return choiceListOpen; }
  void RestoreFlag(std::int32_t flag) { choiceListOpen = flag; }

  // The list's picture on the top layer, drawn at once.
  void ShowPicture(CDraw& draw, const PicturePtr& picture);
  bool ShowsPicture() const { return choiceSprite.picture != nullptr; }
  // The picture of an earlier showing of the list built on `built` goes from the display list.
  void EraseEarlierPicture(CDraw& draw, const PicturePtr& built);
  // The select-pop's picture built anew with the item `highlight` from the top highlighted (-1
  // none) in place of the one shown, for items of lines lineHeight apart; its slot rectangles,
  // rows from the bottom.
  std::vector<Rect> ShowSelectpopPicture(CDraw& draw, SelectpopWindow& list, int highlight,
                                         int lineHeight);
  // The sprite as last put; its picture is let go once it is off the screen.
  const SpriteRecord& Sprite() const { return choiceSprite; }
  void LetPictureGo() { choiceSprite.picture.reset(); }
  // The sprite's stored fields put back from a save blob.
  void RestoreSpriteFields(std::span<const std::int32_t> fields) {
    choiceSprite.RestoreStoredFields(fields);
  }

 private:
  std::int32_t choiceListOpen = 0;
  // The popup or select-pop picture on the top layer while such a list is shown.
  SpriteRecord choiceSprite;
};

}  // namespace quill
