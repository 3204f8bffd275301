// The dialogs the player opens from the menu and the keys: the settings dialog, kept between
// openings, and the key help; and the full screen entered again when the settings chose another.
#pragma once

#include "dialogs/tab_dialog.h"
#include "script/main_executive.h"

namespace quill {

class EngineDialogs {
 public:
  explicit EngineDialogs(MainExecutive& engine) : e_(engine) {}

  // The live values copied into the pages, the dialog, then every changed value applied in a
  // fixed order and the global save written (OK), or the previews undone (Cancel).
  void RunSettingsDialog();
  void ShowKeyHelpDialog();
  // For the settings dialog once it has stored a changed scaleBySoftware or refreshRateIndex
  // while fullScreen is 1: the main window's full-screen switch leaves the full screen in effect
  // and enters the kind and rate the settings now choose (or clears fullScreen when it cannot).
  void RestartFullScreen();

 private:
  // The pages' values applied on OK, given the music volume before the dialog.
  void ApplySettings(int bgmBefore);
  // A new window transparency while an open map waits for its pick, in the choice mode where the
  // page and its sprites are not drawn again: shown at once on the map and every sprite.
  void ShowTransparencyOverOpenMap();
  // The sprites take the window's transparency and the screen and the page are drawn again.
  void RedrawAtWindowTransparency();

  MainExecutive& e_;
  TabDialog settingsDialog_;
};

}  // namespace quill
