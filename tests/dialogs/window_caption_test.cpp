/*
 * Checks that a caption keeps what stands before the last 0xFE byte of the text it is set from, or
 * the whole text when there is none.
 */
#include "dialogs/window_caption.h"

#include <gtest/gtest.h>

#include <string>

namespace quill {
namespace {

TEST(WindowCaption, KeepsTheTextBeforeTheLastMark) {
  struct Case {
    std::string system;
    std::string text;
  };
  // Literals are split after the mark because a hex escape would swallow a following B or C as
  // another digit.
  const Case cases[] = {
      {"Quill", "Quill"},
      {"Quill\xFE", "Quill"},
      // Only the last mark ends the caption.
      {std::string("A\xFE") + "B\xFE" + "C", std::string("A\xFE") + "B"},
      {"\xFE", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    WindowCaption caption;
    caption.Set(c.system);
    EXPECT_EQ(caption.Text(), c.text) << c.system;
  }
}

}  // namespace
}  // namespace quill
