// The colours of a choice list's items: the item under the mouse, the others, and an item that
// cannot be picked.
#pragma once

#include "text/text_options.h"

namespace quill {

struct ItemColours {
  COLORREF dimmedColour = 0;
  COLORREF hoverColour = 0x0000FF;
  COLORREF normalColour = 0xFFFFFF;

  // A configured window's: the dimmed colour is the text colour at two thirds in each channel.
  static ItemColours ForTextColour(COLORREF textColour) {
    ItemColours c;
    c.hoverColour = 0x6A79FB;
    c.normalColour = 0xFFFFFF;
    c.dimmedColour = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      const int v = static_cast<int>((textColour >> shift) & 0xFF);
      c.dimmedColour |= static_cast<COLORREF>(static_cast<int>(v / 1.5)) << shift;
    }
    return c;
  }
};

}  // namespace quill
