// The engine object: owns every long-lived engine part, starts them up in order and runs the
// compiled scenario one pass at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/lzw.h"
#include "graphics/c_draw.h"
#include "graphics/update_rect_queue.h"
#include "platform/platform.h"
#include "save/byte_buffer.h"
#include "save/c_data.h"
#include "script/executive_mode.h"
#include "script/script_exception.h"
#include "text/c_text_win.h"

namespace quill {

class MainExecutive : public CData {
 public:
  explicit MainExecutive(platform::Platform& platform);
  ~MainExecutive() override;
  MainExecutive(const MainExecutive&) = delete;
  MainExecutive& operator=(const MainExecutive&) = delete;

  // The one-time start-up; a failure is reported by OnInitError and leaves initialised 0.
  void Initialize(platform::Window& window);
  // One pass of the engine.
  void Tick(platform::Window& window, platform::Message* loopMessage);

  // The 100 ms timer.
  void OnTimer();
  // Window caption from the system data; also the window title.
  void SetWindowCaption(const std::string& captionSjis);
  void TickWait();
  // Builds the renderer's back buffer of the game size; a size it cannot draw is a start-up error.
  void CreateBackBuffer(int width, int height, int layers);
  // Queue back-buffer rectangles for the next presentation: (x, y, width, height), or as given.
  void AddDirtyRect(int x, int y, int width, int height);
  void QueueDirtyRect(const Rect& rect);

  // The player's input, as the window handlers route it.
  int OnClickAdvance(int x, int y);
  int OnHomeKey();
  void OnRightClick();
  void OnWheel(int delta);
  void OnChoiceWheel(int down);
  void OnChoiceCancel(int x, int y);
  void OnChoiceKey(int index);
  void OnChoiceClick(int x, int y);
  void OnMouseMove(int x, int y);
  void HoverMap(int x, int y);
  void MarkChoicesForRedraw();
  void StartSkip();
  void EndSkip();
  void ToggleAutoMode();
  void RunSettingsDialog();
  void ShowKeyHelpDialog();

  // Message-window opcodes (src/text/main_executive_text.cpp).
  void CmdTempFullScreenText();
  void CmdTempWindowText();
  void CmdRestoreTextLayout();
  void FlushMessagePage();
  void DisableWaitIcon();
  void EnableWaitIcon();
  void CmdClickWait();

  void Save() override;
  void Load() override;

  platform::Platform& Platform() { return platform_; }

  // Members in construction order; see the engine's start-up for their values.
  int startupPhase = 0;
  int scriptNumber = 0;
  int ifDepth = 0;
  int pictureAnimationsActive = 0;
  int savedLineIndex = 0;
  ByteBuffer saveImage{ByteBuffer::kStepSaveImage};
  int dataVersion = 0;
  int startCounter = 0;
  std::string exeFolder;
  std::string saveFolder;
  ExecutiveMode mode = ModeNormal;
  ExecutiveMode savedMode = ModeNormal;
  LZW lzw;
  CDraw draw;
  CTextWin textWin;
  int running = 0;
  platform::Window* window = nullptr;
  int choiceListOpen = 0;
  int mapOpen = 0;
  int mapEnabledOnly = 0;
  int waitActive = 0;
  int setMoveActive = 0;
  int inputWaitActive = 0;
  int moviePlaying = 0;
  int sequenceRunning = 0;
  int sequenceClickSkip = -1;
  int frameMs = 0;
  int movingSetIndex = -1;
  int rightClickScript = 0;
  int wheelUpScript = 0;
  UpdateRectQueue updateRects;
  int waitRemainingMs = 0;
  int skipMode = 0;
  int skipUnread = 0;
  int skipUnreadSaved = 0;
  int currentLineRead = 0;
  int noTransitionsWhileSkipping = 1;
  int ctrlHeld = 0;
  std::string sceneCaption;
  std::string caption;
  int timedJumpTimeout = -1;
  int previousScript = -1;
  int choiceWindowsParked = 0;
  int mapReselectPending = 0;
  int menuSnapshot = 0;
  int textStyleSetting[3] = {0, 0, 0};
  // Player settings kept in the global save.
  int fullScreen = 0;
  int scaleBySoftware = 1;
  int textSpeedMenuId = 0;
  int voiceSwitch = 1;
  int effectSwitch = 1;
  int bgmSwitch = 1;
  int initialised = 0;
  int callCounter = 0;
  int commandLineScript = 0;
  int fullScreenTextLayout = 0;
  int restoreChoiceWindowsPending = 0;
  int setsPlaying = 0;
  int setsPlayingSaved = 0;
  int noTransitions = 0;
  int confirmExit = 1;
  int readAll = 0;
  int rightClickOff = 0;
  int refreshRateIndex = 0;
  int refreshRestart = 0;
  std::vector<int> refreshRates;
  int skipToChoice = 0;
  int noMoreChoices = 0;
  int skipToUnread = 0;
  int nextLineRead = 0;
  int menuNextLineRead = 0;
  int clickJumpLine = -1;
  int setEffectsActive = 0;
  platform::Rect fullScreenWindowRect{};
  double scaleX = 1.0;
  double scaleY = 1.0;
  std::uint32_t frameWaitTick = 0;
  int NumberSlots[10] = {};

 private:
  void InitializeParts();
  void OnInitError(const ScriptException& e);
  void OnTickError(const ScriptException& e);
  void TickHeld();

  platform::Platform& platform_;
  platform::Message* loopMessage_ = nullptr;
  bool timerStarted_ = false;
};

}  // namespace quill
