// The application object: owns the engine, creates the main window, starts everything up in
// order, runs the game loop and presents the back buffer.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "dialogs/about_dialog.h"
#include "platform/menu.h"
#include "platform/platform.h"
#include "script/main_executive.h"
#include "shell/engine_dialogs.h"
#include "shell/input_reactions.h"

namespace quill {

class CMainWnd;

// The choice a digit key picks (WM_KEYDOWN, or WM_SYSKEYUP with Alt held), or -1.
int ChoiceIndexForKey(const platform::Message& m);

// Placement of the window before hardware full screen, restored on return.
struct WindowPlacement {
  platform::Rect normalRect{};
  int showCommand = 0;
};

class CQuillApp {
 public:
  explicit CQuillApp(platform::Platform& platform);
  ~CQuillApp();
  CQuillApp(const CQuillApp&) = delete;
  CQuillApp& operator=(const CQuillApp&) = delete;

  // Start-up and the game loop; returns the process exit status when the loop has ended.
  int InitInstance(std::string_view commandLine);

  // The start-up alone: true when the game loop is to run.
  bool StartUp(std::string_view commandLine);
  // One pass of the game loop; false once WM_QUIT was taken.
  bool RunPass();
  // Gives up the processor until the engine has something to do, or a message comes; passTick
  // is the tick count the pass began at.
  void WaitUntilDue(std::uint32_t passTick);
  // Ends the loop's resources after WM_QUIT.
  void FinishLoop();

  void CloseSession();
  void PresentFrame();
  void PresentDirtyRects();
  void PresentScaled();
  void PaintWindow(const platform::Message& paint);

  // Every message of the main window, before the window's own handling.
  void RouteWindowMessage(const platform::Message& m);
  // Converts the stored mouse position from window to game coordinates.
  void ToGameCoords();
  // In ModePictureList: the last message of the drain to the picture-list screen, then its step
  // (shell/picture_list_input.cpp).
  void TickPictureListInput(platform::Message& m);

  // Full screen (shell/display_modes.cpp, shell/display_mode_switch.cpp).
  // Between the window and full screen, as Alt+Enter and menu command 32772 do: enters full
  // screen of the kind scaleBySoftware chooses when fullScreen was 0, and returns to the window
  // when it was 1. A full screen still in effect while fullScreen is 0 (the settings changed in
  // full screen) is left first and entered again with the current settings.
  void SwitchFullScreen();
  // The mode for a display-mode full screen: its index, or -1; height and width receive its size.
  int FindDisplayMode(int bitsPerPixel, int* height, int* width);
  // 1 when full screen was entered, 0 when not (the window is then as it was).
  int EnterModeFullScreen(int bitsPerPixel);
  int EnterScaledFullScreen(int bitsPerPixel);
  // Whether the window (menu bar and game area) shows whole in the screen's work area.
  bool WindowFitsScreen() const;
  int SetFullScreenMode(int bitsPerPixel);
  // Either kind at 32 bits, then 24; failing both, tells the player and returns 0.
  int EnterFullScreen();
  // The refresh rates of the display's modes of the game's size, for the settings.
  void ListRefreshRates();

  MainExecutive& Engine() { return engine_; }
  EngineDialogs& Dialogs() { return dialogs_; }
  platform::Platform& Platform() { return platform_; }
  const platform::Message& LoopMessage() const { return loopMessage; }

  // Members in order.
  int mouseX = 0;
  int mouseY = 0;
  platform::Menu menu;
  CQuillDlg aboutDialog;
  WindowPlacement windowPlacement;
  int menuBarHeight = 0;
  int menuShown = 0;
  platform::Message loopMessage{};
  platform::Rect savedWindowRect{};
  int integralScale = 0;

 private:
  void OnMessageNormal(const platform::Message& m);
  void OnMessageChoice(const platform::Message& m);
  void OnMessageSystem(const platform::Message& m);
  void OnMessageCommon(const platform::Message& m);
  void OnMenuCommand(const platform::Message& m);
  void StoreMousePosition(platform::LParam lParam);
  // The picture-list screen's mouse := the converted mouse position.
  void SetPictureListMouse();
  void LatchPictureListInput(const platform::Message& m);
  void StartForcedSkip();
  void StopForcedSkip();
  void StartReadSkip();
  void StopReadSkip();
  void OnCtrlDown();
  void OnCtrlUp();
  void OnShiftDown();
  void OnShiftUp();
  void AdvanceByKey();
  // Back to the window from the full screen in effect, where the window was before.
  void ReturnToWindow();
  // Lays the window over a full screen of w x h, black, with the menu bar above the screen.
  void CoverScreen(int w, int h);
  // In full screen, pulls the menu strip into view while the mouse is at the top edge.
  void RevealMenuStrip(int windowY);
  void ShowAboutDialog();
  void ChooseSaveFolder();
  void UpdateWindowTitle();
  // Copies the whole back buffer to its place on the window in the current display mode.
  void PresentWholeBuffer();

  platform::Platform& platform_;
  MainExecutive engine_;
  // The engine's reactions to the input the handlers route.
  InputReactions input_{engine_};
  // The dialogs the menu and the keys open.
  EngineDialogs dialogs_{engine_};
  std::unique_ptr<CMainWnd> mainWnd_;
  // The save folder held for this run, so that another copy starting on it leaves this one's
  // saves in progress alone.
  std::unique_ptr<platform::FolderHold> saveFolderHold_;
  std::uint32_t lastTick_ = 0;
  // The full screen actually in effect, whatever fullScreen says meanwhile.
  enum class FullScreenKind { kNone, kDisplayMode, kScaled };
  FullScreenKind fullScreenKind_ = FullScreenKind::kNone;
  // The window's rectangle over the full screen, the menu bar above the screen.
  platform::Rect fullScreenWindowRect_{};
};

}  // namespace quill
