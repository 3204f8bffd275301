// The window menu as an ImGui main-menu bar: popups left to right, right-aligned popups at the
// right end, items with their shortcut column.
#pragma once

#include <string>
#include <vector>

#include "platform/menu.h"
#include "platform/text_codec.h"

namespace quill::platform {

class MenuBar {
 public:
  MenuBar(const Menu& menu, const TextCodec& codec);

  // Draws the bar in the current ImGui frame; returns the id of the item picked, or 0.
  // closeOpenMenu closes the menu that is open (Esc was pressed in it).
  unsigned Draw(bool closeOpenMenu = false) const;

 private:
  struct Entry {
    std::string label;  // UTF-8
    std::string shortcut;
    unsigned id = 0;
    bool rightAligned = false;
    std::vector<Entry> children;
  };
  static Entry Convert(const MenuItem& item, const TextCodec& codec);
  static void DrawItems(const std::vector<Entry>& items, unsigned& picked, bool close);

  std::vector<Entry> popups_;
};

}  // namespace quill::platform
