/*
 * Builds the menu bar as a tree of nested items, with the screen popup inside the settings one.
 * Items that open a further list carry the id 0, and the leaves carry a kCmd id. Key names such as
 * Esc are plain text within the labels, so changing one here does not change which key works.
 */
#include "resources/menu130.h"

namespace quill::resources {
namespace {

// Quit(&F)
constexpr char kMenuQuit[] = "Quit(&F)";
// Exit(&Q)      Esc
constexpr char kMenuExit[] = "Exit(&Q)      Esc";
// 設定(&V)
constexpr char kMenuSettingsPopup[] = "\x90\xDD\x92\xE8(&V)";
// 設定(&S)      Tab
constexpr char kMenuSettings[] = "\x90\xDD\x92\xE8(&S)      Tab";
// スクリーン(&D)
constexpr char kMenuScreenPopup[] = "\x83X\x83N\x83\x8A\x81[\x83\x93(&D)";
// フルスクリーン切り替え    Alt+Enter
constexpr char kMenuFullScreen[] =
    "\x83t\x83\x8B\x83X\x83N\x83\x8A\x81[\x83\x93\x90\xD8\x82\xE8\x91\xD6\x82\xA6    Alt+Enter";
// help(&H)
constexpr char kMenuHelpPopup[] = "help(&H)";
// about(&V)
constexpr char kMenuAbout[] = "about(&V)";

}  // namespace

platform::Menu LoadMenu130() {
  using platform::MenuItem;
  platform::Menu menu;
  menu.popups.push_back(MenuItem{kMenuQuit, 0, {MenuItem{kMenuExit, kCmdExit, {}, false}}, false});
  menu.popups.push_back(MenuItem{
      kMenuSettingsPopup,
      0,
      {MenuItem{kMenuSettings, kCmdSettings, {}, false},
       MenuItem{
           kMenuScreenPopup, 0, {MenuItem{kMenuFullScreen, kCmdFullScreen, {}, false}}, false}},
      false});
  // The help popup is the one item here whose last field is true.
  menu.popups.push_back(
      MenuItem{kMenuHelpPopup, 0, {MenuItem{kMenuAbout, kCmdAbout, {}, false}}, true});
  return menu;
}

}  // namespace quill::resources
