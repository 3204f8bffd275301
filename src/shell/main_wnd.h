// The main window: every message goes to the application's router first, then to the window's
// own close and destroy handling.
#pragma once

#include "platform/messages.h"

namespace quill {

class CQuillApp;

class CMainWnd {
 public:
  explicit CMainWnd(CQuillApp& app) : app_(app) {}

  void WindowProc(const platform::Message& m);
  void OnClose();
  // The end of the game without the question: a close that was confirmed, or the end of the
  // session (WM_ENDSESSION); the global save is written when start-up completed.
  void EndSession();
  void OnDestroy();

 private:
  CQuillApp& app_;
};

}  // namespace quill
