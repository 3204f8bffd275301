// Every opcode of the compiled scripts with its command word and its operands; shared by the
// engine's dispatch and the kit's script assembler.
//
// Operands, comma-separated: N number, A variable, NA number or variable, S string,
// C comparison character (an N holding one of < > = ! [ ]); [..] an operand read only under a
// condition; * operands that depend on earlier ones.
#pragma once

#include <cstdint>
#include <string_view>

namespace quill {

// Ties each opcode number to the word that names it and to a pattern of its operands, all fixed at
// compile time. The table is plain data, and the lookups below it scan it from the front, by
// number or by word, and hand back a pointer to the entry itself. The views refer to string
// literals and the table is never changed, so such a pointer and its views stay valid for the
// whole run and callers have nothing to free.
struct CommandWord {
  std::int32_t opcode;
  std::string_view word;
  std::string_view operands;
};

// The numbers have gaps: 38, 78, 88 and 89 have no entry, and after 149 comes 9999. An entry's
// position is therefore not its opcode: 39 stands at index 38 and 90 at index 86, so indexing by
// opcode would give the wrong command. Keep opcodes and words unique, since a lookup stops at its
// first match and a second entry would never be found. An empty pattern means no operands;
// IfCompare's "NA,C,NA,N" means a value, a comparison character, another value and a plain number.
inline constexpr CommandWord kCommandWords[] = {
    {0, "GotoScript", "N"},
    {1, "GotoLine", "N"},
    {2, "CallScript", "N"},
    {3, "SetVar", "A,NA"},
    {4, "AddVar", "A,NA,NA"},
    {5, "SubVar", "A,NA,NA"},
    {6, "MulVar", "A,NA,NA"},
    {7, "DivVar", "A,NA,NA"},
    {8, "IfCompare", "NA,C,NA,N"},
    {9, "Else", "N"},
    {10, "EndIf", "N"},  // the label: scanned for, never read
    {11, "GotoScriptLine", "N,N"},
    {12, "ShowPicture", "N,N,N,N"},
    {13, "MsgWindowShow", "[NA]"},
    {14, "RedrawAll", ""},
    {15, "ErasePicture", "N"},
    {16, "FillScreen", "N"},
    {17, "BeginChoiceList", ""},
    {18, "BeginChoice", "N"},
    {19, "ShowChoices", "A,N"},
    {20, "ShowPictureAnimation", "N,N,N,N"},
    {21, "BeginChoiceListJump", ""},
    {22, "BeginChoiceJump", "N"},
    {23, "ShowChoicesKeepVar", "N"},
    {24, "ClearMessage", ""},
    {25, "RemovePicture", "N"},
    {26, "RestorePictures", ""},
    {27, "RemovePictureAnimation", "N"},
    {28, "OpenMap", "N,A,N"},
    {29, "MsgWindowHide", "[NA]"},
    {30, "FlushPage", ""},
    {31, "Wait", "N"},
    {32, "ApplyTransition", "N"},
    {33, "ClearPartSet", ""},
    {34, "SaveGlobal", ""},
    {35, "Transition", "N"},
    {36, "OpenMap2", "N,N,N"},
    {37, "EnableMapButton", "N,N"},
    {39, "Background", "N"},
    {40, "BeginPopupList", "N,N,N"},
    {41, "BeginPopupChoice", "N"},
    {42, "ShowPopup", "A,N"},
    {43, "Voice", "N,N"},
    {44, "PlayBgmFile", "N"},
    {45, "StopBgmFile", ""},
    {46, "PlaySe", "[N]"},
    {47, "LayerFilterOn", "N"},
    {48, "LayerFilterOff", "N"},
    {49, "ShowAllLayers", ""},
    {50, "WaitInput", "N,N,N,N"},
    {51, "WaitIconOff", ""},
    {52, "WaitIconOn", ""},
    {53, "BacklogBack", ""},
    {54, "Return", ""},
    {55, "CheckpointPage", ""},
    {56, "RedrawTextWindow", ""},
    {57, "RebuildTextWindow", ""},
    {58, "SkipMode", ""},
    {59, "SceneCaption", "S"},
    {60, "StoreString", "S"},
    {61, "ClearMessageAll", ""},
    {62, "ReturnFromMenu", ""},
    {63, "SaveMenu", "A"},
    {64, "LoadMenu", "A"},
    {65, "ReturnToTitle", ""},
    {66, "Flash", ""},
    {67, "Shake", ""},
    {68, "MsgWindowShowAuto", "[NA]"},
    {69, "LayerFilterOnHide", "[NA]"},
    {70, "PageWait", ""},
    {71, "Quit", ""},
    {72, "PlayMovie", "N,N"},
    {73, "FadeOutBgmFile", ""},
    {74, "ResetGame", ""},
    {75, "SysStop", ""},
    {76, "ReturnFromMenuAndCall", ""},
    {77, "DeclareLocal", "N"},
    {79, "ActionSequence", "N,N"},
    {80, "FullScreenTextOn", "NA"},
    {81, "FullScreenTextOff", "NA"},
    {82, "TempFullScreenText", ""},
    {83, "TempWindowText", ""},
    {84, "RestoreTextLayout", ""},
    {85, "QuickSlotSave", ""},
    {86, "QuickSlotLoad", ""},
    {87, "ClickWait", ""},
    {90, "BeginPopupCancelChoice", "N"},
    {91, "BeginPopupListJump", "N,N,N"},
    {92, "BeginPopupChoiceJump", "N"},
    {93, "ShowPopupJump", "N"},
    {94, "BeginPopupCancelChoiceJump", "N"},
    {95, "BacklogForward", ""},
    {96, "CloseMap", "N,N"},
    {97, "StopVoice", ""},
    {98, "StopSe", ""},
    {99, "ReplayBacklogVoice", ""},
    {100, "WaitInputTimed", "N,N,N"},
    {101, "ReadAllOn", ""},
    {102, "ReadAllOff", ""},
    {103, "SuspendAnimations", ""},
    {104, "ResumeAnimations", ""},
    {105, "GrayscaleBelow", "N,N"},
    {106, "GrayscaleOff", "N"},
    {107, "RightClickOff", ""},
    {108, "RightClickOn", ""},
    {109, "VoiceNoDucking", "N"},
    {110, "ColourFlash", "N,N,N"},
    {111, "ZoomPulse", "N,N,N"},
    {112, "TimedEffect", "N,N,N,N,N"},
    {113, "TileEffect", "N,N"},
    {114, "BgVoice", "N"},
    {115, "GetSetState", "N,N"},
    {116, "EndSkipAll", ""},
    {117, "SkipToChoice", ""},
    {118, "NoMoreChoices", ""},
    {119, "SkipToUnread", ""},
    {120, "RememberErasedOn", ""},
    {121, "RememberErasedOff", ""},
    {122, "ClickJump", "N"},
    {123, "ClickJumpClear", ""},
    {124, "ArraySet", "N,NA,NA"},
    {125, "ArrayGet", "N,NA,A"},
    {126, "RestoreAuto", ""},
    {127, "BeginPopupListEx", "N,N,N,N"},
    {128, "BeginPopupChoiceEx", "N,NA"},
    {129, "ShowPopupVar", "A"},
    {130, "AutoToggle", ""},
    {131, "BgmCrossFade", "N,N"},
    {132, "BgmFadeOut", "N"},
    {133, "OpenPictureList", ""},
    {134, "BeginSelectpopList", "N,N,N"},
    {135, "BeginSelectpopChoice", "N"},
    {136, "ShowSelectpop", "A,N"},
    {137, "TableLookup", "N,NA,NA,NA"},
    {138, "BgmSwitch", "N"},
    {139, "IfExpr", "S,N"},
    {140, "ShowNumber", "N,N,A,N"},
    {141, "ShowNumber2", "N,N,A,N"},
    {142, "ShowNumber3", "N,N,A,N"},
    {143, "FrameWait", "NA"},
    {144, "SetNumberSlot", "N,A"},
    {145, "Interpolate", "A,NA,NA,NA,NA"},
    {146, "RandomRange", "A,NA,NA"},
    {147, "ArrayCopy", "N,N"},
    {148, "WaitSoundFades", ""},
    {149, "ScreenshotBuffer", "NA"},
    {9999, "AnimationControl", "N,N,*"},
};

// The opcode has a command (usable in constant expressions, also under the sanitizers).
constexpr bool HasCommandWord(std::int32_t opcode) {
  // Answers with a bool instead of testing FindCommandWord's pointer against null, which keeps it
  // usable where a constant is required. Opcode 38 runs through the whole table and gives false; 0
  // matches at the first entry and gives true.
  for (const CommandWord& c : kCommandWords) {
    if (c.opcode == opcode)
      return true;
  }
  return false;
}

// The entry of an opcode, or null for opcodes without a command.
constexpr const CommandWord* FindCommandWord(std::int32_t opcode) {
  // The loop variable is a reference, so the address returned is that of the table's entry; a copy
  // would leave the caller with a pointer to a dead local. Negative numbers and the gaps match
  // nothing and end in null.
  for (const CommandWord& c : kCommandWords) {
    if (c.opcode == opcode)
      return &c;
  }
  return nullptr;
}

// The way back from a word to its opcode. An unknown or empty word gives null, so test the result
// before reading the opcode from it.
constexpr const CommandWord* FindCommandWord(std::string_view word) {
  for (const CommandWord& c : kCommandWords) {
    // The whole word must match, including case: "ShowPopup" finds 42 and not ShowPopupJump or
    // ShowPopupVar, while "endif" does not find EndIf.
    if (c.word == word)
      return &c;
  }
  return nullptr;
}

}  // namespace quill
