// The engine object: owns every long-lived engine part, starts them up in order and runs the
// compiled scenario one pass at a time.
#pragma once

#include <bitset>
#include <cstdint>

#include "archive/lzw.h"
#include "base/c_data.h"
#include "dialogs/save_load_screen.h"
#include "dialogs/window_caption.h"
#include "graphics/c_draw.h"
#include "graphics/clickable_maps.h"
#include "graphics/picture_list_screen.h"
#include "graphics/removed_pictures.h"
#include "graphics/screen_transitions.h"
#include "graphics/screenshot_buffer.h"
#include "graphics/set_commands.h"
#include "graphics/update_rect_queue.h"
#include "platform/platform.h"
#include "save/choice_window_parking.h"
#include "save/global_save.h"
#include "save/page_flow.h"
#include "save/player_settings.h"
#include "save/saved_games.h"
#include "save/text_window_screen.h"
#include "script/engine_startup.h"
#include "script/executive_mode.h"
#include "script/fast_forward.h"
#include "script/input_jumps.h"
#include "script/read_marks.h"
#include "script/script_cursor.h"
#include "script/script_exception.h"
#include "script/script_variables.h"
#include "script/script_wait.h"
#include "sound/movie_player.h"
#include "sound/sound.h"
#include "text/c_text_win.h"
#include "text/menu_scripts.h"
#include "text/open_choice_list.h"
#include "text/parked_choice_windows.h"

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
  // After a pass: the milliseconds until the next pass has something to do (at once: 0), or
  // kOnlyMessagesDue when only a message can change anything (main_executive_next_due.cpp).
  std::uint32_t NextDueMs();
  static constexpr std::uint32_t kOnlyMessagesDue = UINT32_MAX;

  // The command handlers, one family per line group as the opcode table binds them.
  // clang-format off
  // Control flow (script/main_executive_control_flow.cpp, main_executive_menu_returns.cpp).
  void CmdGotoLine(); void CmdCallScript(); void CmdIfCompare(); void CmdElse();
  void CmdGotoScriptLine(); void CmdReturn(); void CmdReturnFromMenu();
  void CmdReturnFromMenuAndCall(); void CmdRestoreAuto(); void CmdClickJump();
  void CmdClickJumpClear(); void CmdIfExpr();
  // Variables, arrays, tables and number slots (script/main_executive_variables.cpp).
  void CmdSetVar(); void CmdArithmetic(std::int32_t opcode); void CmdDeclareLocal();
  void CmdArraySet(); void CmdArrayGet(); void CmdTableLookup(); void CmdSetNumberSlot();
  void CmdInterpolate(); void CmdRandomRange(); void CmdArrayCopy();
  // The global save, the scene caption, the quick saves (save/main_executive_save_commands.cpp).
  void SaveGlobalData(); void SetSceneCaption(); void QuickSave(); void QuickLoad();
  // The save/load screen and its pick carried out (dialogs/main_executive_save_menu.cpp).
  void CmdSaveMenu(); void CmdLoadMenu(); void SaveOrLoadSlot();
  // Picture-sequence animations (commands/main_executive_picture_animations.cpp).
  void CmdShowPictureAnimation(); void CmdRemovePictureAnimation();
  // The screen, single pictures, the background, the layer switches, the capture buffer (commands/
  // main_executive_screen_commands.cpp, _layer_commands.cpp, _screenshot_buffer.cpp).
  void CmdRedrawAll(); void CmdErasePicture(); void CmdFillScreen(); void CmdRemovePicture();
  void CmdRestorePictures(); void CmdBackground(); void CmdLayerFilterOn();
  void CmdLayerFilterOff(); void CmdShowAllLayers(); void CmdGrayscaleBelow();
  void CmdGrayscaleOff(); void CmdScreenshotBuffer();
  // Whole-screen transitions (graphics/main_executive_transitions.cpp).
  void CmdApplyTransition(); void CmdTransition();
  // Screen effects, the timed zoom, the stamps (graphics/main_executive_screen_effects.cpp) and the
  // number displays (main_executive_number_displays.cpp).
  void CmdFlash(); void CmdShake(); void CmdColourFlash(); void CmdZoomPulse();
  void CmdTimedEffect(); void CmdTileEffect(); void CmdShowNumber(); void CmdShowNumber2();
  void CmdShowNumber3();
  // Clickable maps (animation/main_executive_map_commands.cpp).
  void CmdOpenMap(); void CmdOpenMap2(); void CmdEnableMapButton(); void CmdCloseMap();
  // Animation sets (animation/main_executive_animation_control.cpp, main_executive_set_effects.cpp)
  // and action sequences (main_executive_action_sequence.cpp).
  void CmdAnimationControl(); void CmdShowPicture(); void CmdGetSetState();
  void CmdActionSequence();
  // Flags and waits (script/main_executive_flags.cpp, main_executive_waits.cpp).
  void CmdWait(); void CmdWaitInput(); void CmdWaitInputTimed(); void CmdStoreString();
  void CmdQuit(); void CmdReadAllOn(); void CmdReadAllOff(); void CmdSuspendAnimations();
  void CmdResumeAnimations(); void CmdRightClickOff(); void CmdRightClickOn();
  void CmdSkipToChoice(); void CmdNoMoreChoices(); void CmdRememberErasedOn();
  void CmdRememberErasedOff(); void CmdFrameWait();
  // Skip mode and the fast-forward (commands/main_executive_fast_forward.cpp).
  void CmdSkipMode(); void CmdEndSkipAll(); void CmdSkipToUnread();
  // The message window's page and layout (commands/main_executive_message_window.cpp,
  // main_executive_fast_forward.cpp, main_executive_auto_mode.cpp; text/main_executive_text.cpp).
  void CmdClearMessage(); void FlushMessagePage(); void CmdCheckpointPage();
  void CmdRebuildTextWindow(); void CmdClearMessageAll(); void CmdPageWait();
  void CmdFullScreenTextOn(); void CmdFullScreenTextOff(); void CmdAutoToggle();
  void DisableWaitIcon(); void EnableWaitIcon(); void CmdTempFullScreenText();
  void CmdTempWindowText(); void CmdRestoreTextLayout(); void CmdClickWait();
  void CmdRedrawTextWindow();
  // Choice lists in the message window (commands/main_executive_choice_lists.cpp) and on a popup or
  // a select-pop (main_executive_popup_lists.cpp).
  void CmdBeginChoiceList(); void CmdBeginChoice(); void CmdShowChoices();
  void CmdBeginChoiceListJump(); void CmdShowChoicesKeepVar(); void CmdBeginPopupList();
  void CmdBeginPopupChoice(); void CmdShowPopup(); void CmdBeginPopupCancelChoice();
  void CmdBeginPopupListJump(); void CmdShowPopupJump(); void CmdBeginPopupListEx();
  void CmdBeginPopupChoiceEx(); void CmdShowPopupVar(); void CmdBeginSelectpopList();
  void CmdBeginSelectpopChoice(); void CmdShowSelectpop();
  // The backlog (text/main_executive_backlog.cpp).
  void CmdBacklogBack(); void CmdBacklogForward();
  // The game reset, the return to the title, the stop box (commands/main_executive_game_reset.cpp),
  // the part-set clear and the picture-list screen (animation/main_executive_part_sets.cpp, ...).
  void ResetGameState(); void CmdReturnToTitle(); void CmdSysStop(); void CmdClearPartSet();
  void ForgetEndedGameNotes();
  void CmdOpenPictureList();
  // Showing and hiding the message window (commands/main_executive_message_window.cpp).
  void CmdMsgWindowShow(); void CmdMsgWindowHide(); void CmdMsgWindowShowAuto();
  void CmdLayerFilterOnHide();
  // Music files and movies (sound/main_executive_media_commands.cpp).
  void CmdPlayBgmFile(); void CmdStopBgmFile(); void CmdPlayMovie(); void CmdFadeOutBgmFile();
  // Voices, effects, the background voice, music streams (sound/main_executive_sound_commands.cpp).
  void CmdVoice(); void CmdPlaySe(); void CmdStopVoice(); void CmdStopSe();
  void CmdReplayBacklogVoice(); void CmdVoiceNoDucking(); void CmdBgVoice(); void CmdBgmCrossFade();
  void CmdBgmFadeOut(); void CmdBgmSwitch(); void CmdWaitSoundFades();
  // clang-format on

  // The 100 ms timer.
  void OnTimer();

  // Saving and loading games (src/save/, save/saved_games.h): the executive's blob, and the
  // image savedGames holds put back (false, with nothing changed, for one that does not fit).
  void Save() override;
  void Load() override;
  bool ApplySaveImage();

  // An input wait begun: the wait icon stopped outside skip mode, the page's click wait ended.
  void BeginInputWait();

  // A menu script entered (a right click, the wheel, a bar or map button), returning to
  // returnLine, with the open choice windows put aside and the page's click wait kept for its
  // return; false, with nothing changed, when no script entry carries it.
  bool EnterMenuScript(std::int32_t script, std::int32_t returnLine);

  // Variables (main_executive_variables.cpp).
  void SetVariable(std::int32_t n, std::int32_t value);
  std::int32_t GetVariable(std::int32_t n);

  // The services below, and the executive's own modes and flags as the shell and tests use them.
  platform::Platform& Platform() { return platform_; }
  platform::Window* MainWindow() const { return window; }
  void SetMainWindow(platform::Window* w) { window = w; }
  ExecutiveMode Mode() const { return mode; }
  void SetMode(ExecutiveMode m) { mode = m; }
  // The save/load screen's mode, left again for the mode it was opened from.
  void EnterSystemMode();
  int FrameMs() const { return frameMs; }
  void SetFrameMs(int ms) { frameMs = ms; }

  // Members in construction order; see the engine's start-up for their values.
  // The game's folders, the start script, how far the start-up went, whether the engine runs.
  EngineStartup startup;
  // The variable banks and their counts, the arrays, tables and number slots.
  ScriptVariables variables;
  LZW lzw;
  // Where the script stands: its lines, the line being read and its operands, if depth, calls.
  ScriptCursor cursor;
  CDraw draw;
  CTextWin textWin;
  OpenChoiceList choiceList;
  // The archive's part sets and clickable maps, and the map open for a pick.
  ClickableMaps clickableMaps;
  // The Wait command's time and the frame wait's pacing.
  ScriptWait wait;
  UpdateRectQueue updateRects;
  // Skip mode, the fast-forwards and their flags; the read marks.
  FastForward fastForward;
  ReadMarks readMarks;
  // Whole-screen transitions and effects as scripts start them, with the switches that skip them.
  ScreenTransitions transitions;
  // The lines an input wait goes on at, its time-out and the one-shot click target.
  InputJumps inputJumps;
  ParkedChoiceWindows parkedChoiceWindows;
  // The player's settings, kept in the global save.
  PlayerSettings playerSettings;
  // The message window drawn, set up and given its popup lists in the player's text style.
  TextWindowScreen textScreen{textWin, draw, lzw, updateRects, playerSettings};
  // The open choice windows (or the open map) put aside while a menu script runs.
  ChoiceWindowParking choiceParking{{textScreen, textWin, choiceList, parkedChoiceWindows,
                                     clickableMaps, draw, lzw, updateRects}};
  // The steps on the sets (hide, show, move, sequences) with the playing and the moving sets.
  SetCommands setCommands;
  // The menu scripts, their switches and their call and return (text/menu_scripts.h).
  MenuScripts menuScripts;
  PictureListScreen pictureList;
  RemovedPictures removedPictures;
  ScreenshotBuffer screenshotBuffer;
  // The game's caption, on every box and the window's title.
  WindowCaption caption;
  // Saving and loading games: the save image, the scene caption, the slot files and tables.
  SavedGames savedGames;
  // The global save: its file, its backup and what goes in them.
  GlobalSave globalSave;
  Sound sound;
  MoviePlayer moviePlayer;
  // The save/load screen, made at its first opening; it reads and picks in savedGames' slots.
  SaveLoadScreen saveLoadScreen;
  // The page moved on, skip mode and the end of a fast-forward.
  PageFlow pageFlow{{textScreen, textWin, draw, lzw, updateRects, sound, moviePlayer, fastForward,
                     readMarks, transitions, setCommands.Moves()}};

 private:
  void InitializeParts();
  void OnInitError(const ScriptException& e);
  // The start-up failed and told why: the engine stops and the window closes.
  void EndFailedStartUp();
  void OnTickError(const ScriptException& e);
  void TickHeld();
  void TickScript();
  // The script step and the dispatch (main_executive_step.cpp).
  void PrepareMessage();
  void StepScript();
  void ExecuteCommand(std::int32_t opcode);
  // A command whose body is not built yet: one line on standard error the first time it runs.
  void ReportUnsupportedCommand(std::int32_t opcode);
  // Start-up of the script state: read marks, banks, menu scripts, tables, arrays 1 to the count
  // from the archive's lists, the start script (main_executive_script_startup.cpp).
  void InitializeScriptState();
  void InitArrays(int arrayCount);
  // Saving and loading games (src/save/).
  void ApplySavedExecutive(const SavedExecutive& s);

  // The operands of the line being read, as the command bodies name them (the cursor's).
  ScriptOperands& operands = cursor.Operands();
  // The executive's own state; see the engine's start-up for the values.
  ExecutiveMode mode = ModeNormal;
  ExecutiveMode savedMode = ModeNormal;
  platform::Window* window = nullptr;
  int frameMs = 0;

  platform::Platform& platform_;
  platform::Message* loopMessage_ = nullptr;
  std::bitset<150> unsupportedReported_;
  bool timerStarted_ = false;
};

}  // namespace quill
