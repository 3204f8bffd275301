/*
 * Builds the pictures, animation sets, clickable maps and scripts of a small test game in memory
 * and writes them to a folder; a second helper drives the settings dialog. Numbers tie the pieces
 * together: maps name sets and sets name pictures, each by the index it was added under, so
 * renumbering one list means changing the text that refers to it.
 */
#include "support/bar_window_game.h"

#include <vector>

#include "dialogs/tab_dialog.h"
#include "kit/definition_records.h"
#include "kit/picture_writer.h"
#include "platform/headless/headless_platform.h"
#include "platform/messages.h"
#include "support/kit_game.h"
#include "text/c_text_win.h"

namespace quill::test {

namespace {

// The popup's 48 × 48 frame: red 200 at alpha 230, one alpha for all three colours.
std::vector<std::uint8_t> PopupFrame() {
  kit::RgbaImage image{48, 48, {}};
  for (int i = 0; i < 48 * 48; ++i)
    image.rgba.insert(image.rgba.end(), {200, 0, 0, 230});
  return kit::WriteOwnFormatItem(image, kit::OwnFormatKind::kAlpha);
}

}  // namespace

std::vector<std::uint8_t> MarkedPanel() {
  kit::RgbaImage image{200, 100, {}};
  kit::RgbaImage alphas{200, 100, {}};
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) {
      // The border covers columns 0 to 3 and 196 to 199 and rows 0 to 3 and 96 to 99, so (4, 4) is
      // the first body pixel.
      const bool border = x < 4 || y < 4 || x >= 196 || y >= 96;
      const std::uint8_t a = border ? 255 : 128;
      const std::uint8_t marked = border ? 255 : 127;
      image.rgba.insert(image.rgba.end(), {0, 0, 200, a});
      // This second image holds one alpha per colour in place of the colours: 255, 255, 255 on the
      // border and 128, 127, 127 in the body.
      alphas.rgba.insert(alphas.rgba.end(), {a, marked, marked, 255});
    }
  }
  return kit::WriteOwnFormatItem(image, kit::OwnFormatKind::kAlpha, &alphas);
}

void ChooseTransparency(platform::HeadlessPlatform& p, int pos) {
  // The script is queued before the key message goes in, so it is waiting when the dialog opens.
  // It holds its own copy of pos.
  p.dialogs.QueueScript([pos](platform::HeadlessDialogDriver& d) {
    d.Choose(0, TabDialog::kTabs, 2);
    d.Drag(DrawDialog::kPage, DrawDialog::kTransparencyBar, pos);
    d.Click(0, TabDialog::kOk);
  });
  p.window.Input({platform::WM_KEYUP, platform::VK_TAB, 0});
}

void WriteBarWindowGame(const std::string& folder, const std::string& script,
                        const std::string& menu) {
  test::KitGame kit;
  kit.system.keys.insert(kit.system.keys.end(), {{"T:", CTextWin::kButtonBarWindow},
                                                 {"F:", 24},
                                                 {"AL:", 320},
                                                 {"AT:", 620},
                                                 {"AR:", 1100},
                                                 {"AB:", 700},
                                                 {"M:", 2},
                                                 {"NL:", 520},
                                                 {"NT:", 220},
                                                 {"NR:", 690},
                                                 {"NB:", 290},
                                                 {"NM:", 2},
                                                 {"P:", 3},
                                                 {"RC:", 1}});
  kit.archives.Add('b', 0, MarkedPanel());
  // Pictures 1 and 2 differ only in their green, 0x80 against 0xFF, so a single pixel tells which
  // one is drawn.
  kit.archives.Add('b', 1, test::OpaquePicture(20, 20, 0, 0x80, 0));
  kit.archives.Add('b', 2, test::OpaquePicture(20, 20, 0, 0xFF, 0));
  kit.archives.Add('b', 3, PopupFrame());
  kit.archives.Add('b', 4, MarkedPanel());
  // The sets: the window's panel and button, the full-screen panel, the map's frame and button,
  // and a panel like the full-screen one for the script.
  const char* const sets[] = {"pictures 0 0\nplacement 100 600 3 0\n",
                              "pictures 0 1 2\nplacement 100 100 4 0\n",
                              "pictures 4 4\nplacement 500 200 3 0\n",
                              "pictures 3 3\nplacement 800 200 5 0\n",
                              "pictures 1 1 2\nplacement 810 300 6 0\n",
                              "pictures 4 4\nplacement 500 200 3 0\nplacement 540 200 3 0\n"};
  // The index becomes the set's number in the maps below, and the bound has to match the length of
  // sets.
  for (int i = 0; i < 6; ++i)
    kit.archives.Add('f', i, test::DefinitionRecord(kit::WriteAnimationSet, sets[i]));
  // The button's rectangle, 100 to 120 both ways, is the spot where set 1 places its 20 × 20
  // picture; moving one alone would part the clickable area from the image.
  kit.system.sectionA = test::DefinitionRecord(
      kit::WriteClickableMap, "static 0\nbutton 1 100 100 120 120\nhover 2 0\nnormal 1 0\n");
  kit.system.sectionB = test::DefinitionRecord(kit::WriteClickableMap, "static 2\n");
  kit.archives.Add('e', 0,
                   test::DefinitionRecord(kit::WriteClickableMap,
                                          "static 3\nbutton 4 810 300 830 320\nhover 2 0\n"
                                          "normal 1 0\n"));
  kit.scripts[0] = script;
  kit.scripts[1] = menu;
  kit.Write(folder);
}

}  // namespace quill::test
