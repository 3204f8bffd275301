/*
 * Maps an opcode to the code that runs it. The list of pairs below is spread at compile time over
 * an array indexed by opcode, so a lookup is a range test and one array read, and an opcode
 * without a line in the list gives null. A second compile-time pass refuses a list that binds an
 * opcode twice or binds one that has no command. Each handler is a lambda that calls one
 * MainExecutive method, and it can pass a constant so that several opcodes share that method. The
 * animation-control command has a handler of its own, matched before the array is used.
 */
#include "script/opcode_table.h"

#include <array>

#include "script/command_words.h"
#include "script/main_executive.h"

namespace quill {
namespace {

// One opcode with its handler. The lines may stand in any order, because BuildTable places each by
// its number: 126 is listed before 122, and both land in their own cells.
struct Binding {
  // Has to be 1 to 149 and not 10, and must have a command word, or the assertion below stops the
  // build.
  std::int32_t opcode;
  // A plain function pointer, to which a lambda converts only while it captures nothing. What a
  // handler needs must therefore come through the MainExecutive argument or be a constant in its
  // body, like the 4 to 7 passed to CmdArithmetic.
  CommandHandler run;
};

// One line per command with a body; each subsystem adds the lines of its own commands.
// Opcodes 0 and 10 are handled inside the dispatch itself.
constexpr Binding kBindings[] = {
    // Control flow.
    {1, [](MainExecutive& e) { e.CmdGotoLine(); }},
    {2, [](MainExecutive& e) { e.CmdCallScript(); }},
    {8, [](MainExecutive& e) { e.CmdIfCompare(); }},
    {9, [](MainExecutive& e) { e.CmdElse(); }},
    {11, [](MainExecutive& e) { e.CmdGotoScriptLine(); }},
    {54, [](MainExecutive& e) { e.CmdReturn(); }},
    {62, [](MainExecutive& e) { e.CmdReturnFromMenu(); }},
    {76, [](MainExecutive& e) { e.CmdReturnFromMenuAndCall(); }},
    {126, [](MainExecutive& e) { e.CmdRestoreAuto(); }},
    {122, [](MainExecutive& e) { e.CmdClickJump(); }},
    {123, [](MainExecutive& e) { e.CmdClickJumpClear(); }},
    {139, [](MainExecutive& e) { e.CmdIfExpr(); }},
    // Variables, arrays, tables and number slots.
    {3, [](MainExecutive& e) { e.CmdSetVar(); }},
    {4, [](MainExecutive& e) { e.CmdArithmetic(4); }},
    {5, [](MainExecutive& e) { e.CmdArithmetic(5); }},
    {6, [](MainExecutive& e) { e.CmdArithmetic(6); }},
    {7, [](MainExecutive& e) { e.CmdArithmetic(7); }},
    {77, [](MainExecutive& e) { e.CmdDeclareLocal(); }},
    {124, [](MainExecutive& e) { e.CmdArraySet(); }},
    {125, [](MainExecutive& e) { e.CmdArrayGet(); }},
    {137, [](MainExecutive& e) { e.CmdTableLookup(); }},
    {144, [](MainExecutive& e) { e.CmdSetNumberSlot(); }},
    {145, [](MainExecutive& e) { e.CmdInterpolate(); }},
    {146, [](MainExecutive& e) { e.CmdRandomRange(); }},
    {147, [](MainExecutive& e) { e.CmdArrayCopy(); }},
    // The global save file.
    {34, [](MainExecutive& e) { e.SaveGlobalData(); }},
    // Saved games: the scene caption and the quick saves.
    {59, [](MainExecutive& e) { e.SetSceneCaption(); }},
    {85, [](MainExecutive& e) { e.QuickSave(); }},
    {86, [](MainExecutive& e) { e.QuickLoad(); }},
    // The save/load screen.
    {63, [](MainExecutive& e) { e.CmdSaveMenu(); }},
    {64, [](MainExecutive& e) { e.CmdLoadMenu(); }},
    // Picture-sequence animations.
    {20, [](MainExecutive& e) { e.CmdShowPictureAnimation(); }},
    {27, [](MainExecutive& e) { e.CmdRemovePictureAnimation(); }},
    // The whole screen, single pictures, the background and the layer switches.
    {14, [](MainExecutive& e) { e.CmdRedrawAll(); }},
    {15, [](MainExecutive& e) { e.CmdErasePicture(); }},
    {16, [](MainExecutive& e) { e.CmdFillScreen(); }},
    {25, [](MainExecutive& e) { e.CmdRemovePicture(); }},
    {26, [](MainExecutive& e) { e.CmdRestorePictures(); }},
    {39, [](MainExecutive& e) { e.CmdBackground(); }},
    {47, [](MainExecutive& e) { e.CmdLayerFilterOn(); }},
    {48, [](MainExecutive& e) { e.CmdLayerFilterOff(); }},
    {49, [](MainExecutive& e) { e.CmdShowAllLayers(); }},
    {105, [](MainExecutive& e) { e.CmdGrayscaleBelow(); }},
    {106, [](MainExecutive& e) { e.CmdGrayscaleOff(); }},
    {149, [](MainExecutive& e) { e.CmdScreenshotBuffer(); }},
    // Whole-screen transitions.
    {32, [](MainExecutive& e) { e.CmdApplyTransition(); }},
    {35, [](MainExecutive& e) { e.CmdTransition(); }},
    // Screen effects, the timed zoom, the stamps and the number displays.
    {66, [](MainExecutive& e) { e.CmdFlash(); }},
    {67, [](MainExecutive& e) { e.CmdShake(); }},
    {110, [](MainExecutive& e) { e.CmdColourFlash(); }},
    {111, [](MainExecutive& e) { e.CmdZoomPulse(); }},
    {112, [](MainExecutive& e) { e.CmdTimedEffect(); }},
    {113, [](MainExecutive& e) { e.CmdTileEffect(); }},
    {140, [](MainExecutive& e) { e.CmdShowNumber(); }},
    {141, [](MainExecutive& e) { e.CmdShowNumber2(); }},
    {142, [](MainExecutive& e) { e.CmdShowNumber3(); }},
    // Clickable maps.
    {28, [](MainExecutive& e) { e.CmdOpenMap(); }},
    {36, [](MainExecutive& e) { e.CmdOpenMap2(); }},
    {37, [](MainExecutive& e) { e.CmdEnableMapButton(); }},
    {96, [](MainExecutive& e) { e.CmdCloseMap(); }},
    // Animation sets.
    {12, [](MainExecutive& e) { e.CmdShowPicture(); }},
    {115, [](MainExecutive& e) { e.CmdGetSetState(); }},
    // Action sequences.
    {79, [](MainExecutive& e) { e.CmdActionSequence(); }},
    // Flags and waits.
    {31, [](MainExecutive& e) { e.CmdWait(); }},
    {50, [](MainExecutive& e) { e.CmdWaitInput(); }},
    {100, [](MainExecutive& e) { e.CmdWaitInputTimed(); }},
    {60, [](MainExecutive& e) { e.CmdStoreString(); }},
    {71, [](MainExecutive& e) { e.CmdQuit(); }},
    {101, [](MainExecutive& e) { e.CmdReadAllOn(); }},
    {102, [](MainExecutive& e) { e.CmdReadAllOff(); }},
    {103, [](MainExecutive& e) { e.CmdSuspendAnimations(); }},
    {104, [](MainExecutive& e) { e.CmdResumeAnimations(); }},
    {107, [](MainExecutive& e) { e.CmdRightClickOff(); }},
    {108, [](MainExecutive& e) { e.CmdRightClickOn(); }},
    {117, [](MainExecutive& e) { e.CmdSkipToChoice(); }},
    {118, [](MainExecutive& e) { e.CmdNoMoreChoices(); }},
    {120, [](MainExecutive& e) { e.CmdRememberErasedOn(); }},
    {121, [](MainExecutive& e) { e.CmdRememberErasedOff(); }},
    {143, [](MainExecutive& e) { e.CmdFrameWait(); }},
    // Skip mode and the fast-forward.
    {58, [](MainExecutive& e) { e.CmdSkipMode(); }},
    {116, [](MainExecutive& e) { e.CmdEndSkipAll(); }},
    {119, [](MainExecutive& e) { e.CmdSkipToUnread(); }},
    // The message window's page and layout.
    {24, [](MainExecutive& e) { e.CmdClearMessage(); }},
    {30, [](MainExecutive& e) { e.FlushMessagePage(); }},
    {55, [](MainExecutive& e) { e.CmdCheckpointPage(); }},
    {57, [](MainExecutive& e) { e.CmdRebuildTextWindow(); }},
    {61, [](MainExecutive& e) { e.CmdClearMessageAll(); }},
    {70, [](MainExecutive& e) { e.CmdPageWait(); }},
    {80, [](MainExecutive& e) { e.CmdFullScreenTextOn(); }},
    {81, [](MainExecutive& e) { e.CmdFullScreenTextOff(); }},
    {130, [](MainExecutive& e) { e.CmdAutoToggle(); }},
    {51, [](MainExecutive& e) { e.DisableWaitIcon(); }},
    {52, [](MainExecutive& e) { e.EnableWaitIcon(); }},
    {82, [](MainExecutive& e) { e.CmdTempFullScreenText(); }},
    {83, [](MainExecutive& e) { e.CmdTempWindowText(); }},
    {84, [](MainExecutive& e) { e.CmdRestoreTextLayout(); }},
    {87, [](MainExecutive& e) { e.CmdClickWait(); }},
    {56, [](MainExecutive& e) { e.CmdRedrawTextWindow(); }},
    // Choice lists in the message window.
    {17, [](MainExecutive& e) { e.CmdBeginChoiceList(); }},
    {18, [](MainExecutive& e) { e.CmdBeginChoice(); }},
    {19, [](MainExecutive& e) { e.CmdShowChoices(); }},
    {21, [](MainExecutive& e) { e.CmdBeginChoiceListJump(); }},
    {22, [](MainExecutive& e) { e.CmdBeginChoice(); }},
    {23, [](MainExecutive& e) { e.CmdShowChoicesKeepVar(); }},
    // Choice lists on a popup and on a select-pop.
    {40, [](MainExecutive& e) { e.CmdBeginPopupList(); }},
    {41, [](MainExecutive& e) { e.CmdBeginPopupChoice(); }},
    {42, [](MainExecutive& e) { e.CmdShowPopup(); }},
    {90, [](MainExecutive& e) { e.CmdBeginPopupCancelChoice(); }},
    {91, [](MainExecutive& e) { e.CmdBeginPopupListJump(); }},
    {92, [](MainExecutive& e) { e.CmdBeginPopupChoice(); }},
    {93, [](MainExecutive& e) { e.CmdShowPopupJump(); }},
    {94, [](MainExecutive& e) { e.CmdBeginPopupCancelChoice(); }},
    {127, [](MainExecutive& e) { e.CmdBeginPopupListEx(); }},
    {128, [](MainExecutive& e) { e.CmdBeginPopupChoiceEx(); }},
    {129, [](MainExecutive& e) { e.CmdShowPopupVar(); }},
    {134, [](MainExecutive& e) { e.CmdBeginSelectpopList(); }},
    {135, [](MainExecutive& e) { e.CmdBeginSelectpopChoice(); }},
    {136, [](MainExecutive& e) { e.CmdShowSelectpop(); }},
    // The backlog.
    {53, [](MainExecutive& e) { e.CmdBacklogBack(); }},
    {95, [](MainExecutive& e) { e.CmdBacklogForward(); }},
    // The game reset, the return to the title, the stop box and the part-set clear.
    {74, [](MainExecutive& e) { e.ResetGameState(); }},
    {65, [](MainExecutive& e) { e.CmdReturnToTitle(); }},
    {75, [](MainExecutive& e) { e.CmdSysStop(); }},
    {33, [](MainExecutive& e) { e.CmdClearPartSet(); }},
    // The picture-list screen.
    {133, [](MainExecutive& e) { e.CmdOpenPictureList(); }},
    // Showing and hiding the message window.
    {13, [](MainExecutive& e) { e.CmdMsgWindowShow(); }},
    {29, [](MainExecutive& e) { e.CmdMsgWindowHide(); }},
    {68, [](MainExecutive& e) { e.CmdMsgWindowShowAuto(); }},
    {69, [](MainExecutive& e) { e.CmdLayerFilterOnHide(); }},
    // Music files and movies (sound/main_executive_media_commands.cpp).
    {44, [](MainExecutive& e) { e.CmdPlayBgmFile(); }},
    {45, [](MainExecutive& e) { e.CmdStopBgmFile(); }},
    {72, [](MainExecutive& e) { e.CmdPlayMovie(); }},
    {73, [](MainExecutive& e) { e.CmdFadeOutBgmFile(); }},
    // Sound: voices, effects, the background voice and the streamed music
    // (sound/main_executive_sound_commands.cpp).
    {43, [](MainExecutive& e) { e.CmdVoice(); }},
    {46, [](MainExecutive& e) { e.CmdPlaySe(); }},
    {97, [](MainExecutive& e) { e.CmdStopVoice(); }},
    {98, [](MainExecutive& e) { e.CmdStopSe(); }},
    {99, [](MainExecutive& e) { e.CmdReplayBacklogVoice(); }},
    {109, [](MainExecutive& e) { e.CmdVoiceNoDucking(); }},
    {114, [](MainExecutive& e) { e.CmdBgVoice(); }},
    {131, [](MainExecutive& e) { e.CmdBgmCrossFade(); }},
    {132, [](MainExecutive& e) { e.CmdBgmFadeOut(); }},
    {138, [](MainExecutive& e) { e.CmdBgmSwitch(); }},
    {148, [](MainExecutive& e) { e.CmdWaitSoundFades(); }},
};

// One more than the highest opcode in the list, 149. A command numbered 150 or above needs this
// raised first, as its line would otherwise fail the assertion.
constexpr std::int32_t kTableSize = 150;

constexpr std::array<CommandHandler, kTableSize> BuildTable() {
  // The empty braces set the cells to null, and null is what remains for an opcode without a line,
  // such as 0, 10 or 38.
  std::array<CommandHandler, kTableSize> table{};
  for (const Binding& b : kBindings) {
    // Keeps the write inside the array for a number out of range. Such a line is passed over here,
    // but it still breaks the build, because EachOpcodeBoundOnce tests the same bounds.
    if (b.opcode >= 0 && b.opcode < kTableSize)
      table[static_cast<std::size_t>(b.opcode)] = b.run;
  }
  return table;
}

// Every opcode is bound once, and only opcodes that have a command.
constexpr bool EachOpcodeBoundOnce() {
  for (std::size_t i = 0; i < std::size(kBindings); ++i) {
    // Opcode 0 fails the test for a positive number and 10 has a test of its own, since the
    // dispatch deals with both and their cells are to stay null. HasCommandWord is called in a
    // constant expression here, so it has to remain usable at compile time.
    if (!HasCommandWord(kBindings[i].opcode) || kBindings[i].opcode <= 0 ||
        kBindings[i].opcode >= kTableSize || kBindings[i].opcode == 10)
      return false;
    // Starting at i + 1 compares each pair of lines once, and keeps a line from being compared
    // with itself and taken for a duplicate.
    for (std::size_t j = i + 1; j < std::size(kBindings); ++j) {
      // Without this test the later of two lines would silently win, because BuildTable overwrites
      // the cell in list order. Only the number has to be unique: 18 and 22 both run
      // CmdBeginChoice.
      if (kBindings[i].opcode == kBindings[j].opcode)
        return false;
    }
  }
  return true;
}
// The same message appears for opcode 10 and for a number outside 1 to 149, so check the range too
// when a new line triggers it.
static_assert(EachOpcodeBoundOnce(), "an opcode is bound twice, or has no command");

// A compile-time constant: it is complete before any code runs and is not written afterwards, so a
// lookup depends on no start-up order.
constexpr std::array<CommandHandler, kTableSize> kTable = BuildTable();

// The animation-control command ('M' '$').
constexpr CommandHandler kAnimationControl = [](MainExecutive& e) { e.CmdAnimationControl(); };

}  // namespace

// The caller must test the result before calling through it, as null means either a number outside
// the table or a cell that no line fills. The function only finds the handler; running it, and
// reading operands when there is none, is left to the dispatch.
CommandHandler FindCommandHandler(std::int32_t opcode) {
  // Tested ahead of the range check, so this command gets its handler whatever value the constant
  // has, inside the table's range or not.
  if (opcode == ScriptOperands::kAnimationControl)
    return kAnimationControl;
  // The sign is tested before the cast below, which would turn -1 into a huge index. The last
  // valid cell is 149; 150 would read one past the end.
  if (opcode < 0 || opcode >= kTableSize)
    return nullptr;
  return kTable[static_cast<std::size_t>(opcode)];
}

}  // namespace quill
