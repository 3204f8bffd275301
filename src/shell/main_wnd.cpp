/*
 * Ends the game in order: Escape and the exit command post WM_CLOSE, an agreed close ends the
 * session and destroys the window, and WM_DESTROY shuts the sound down.
 */
#include "shell/main_wnd.h"

#include "resources/engine_strings.h"
#include "shell/quill_app.h"

namespace quill {

void CMainWnd::WindowProc(const platform::Message& m) {
  app_.RouteWindowMessage(m);
  switch (m.message) {
    case platform::WM_CLOSE:
      OnClose();
      break;
    case platform::WM_ENDSESSION:
      EndSession();
      break;
    case platform::WM_DESTROY:
      OnDestroy();
      break;
    default:
      break;
  }
}

void CMainWnd::OnClose() {
  MainExecutive& engine = app_.Engine();
  // A failed start-up never read the saved settings, so its close asks nothing.
  if (engine.startup.Initialised() == 1) {
    if (engine.playerSettings.ConfirmExit() != 0) {
      const int answer =
          app_.Platform().messageBox.Show(resources::kConfirmExitText, engine.caption.Text(),
                                          platform::MB_YESNO | platform::MB_ICONQUESTION);
      if (answer != platform::IDYES)
        return;
    }
  }
  EndSession();
}

void CMainWnd::EndSession() {
  if (app_.Engine().startup.Initialised() == 1) {
    app_.Engine().moviePlayer.ReleaseIfPlaying();
    // Leaves full screen and writes the global save while the window still exists.
    app_.CloseSession();
  }
  app_.Platform().window.Destroy();
}

void CMainWnd::OnDestroy() {
  app_.Engine().sound.ShutDown();
}

}  // namespace quill
