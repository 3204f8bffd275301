// The choice list drawn in the message window: its begin commands (17, 21), item commands
// (18, 22) and show commands (19, 23).
#include "script/main_executive.h"

namespace quill {
namespace {

void BeginList(MainExecutive& e, int kind) {
  e.choiceList.Open();
  e.CmdClearMessage();
  e.textWin.Choices().selectWin.UsePicksAs(kind);
  e.textWin.SetChoiceKind(kind);
  e.textWin.StopWaitIcon(e.draw, e.lzw, e.updateRects);
  e.DisableWaitIcon();
}

}  // namespace

void MainExecutive::CmdBeginChoiceList() {
  BeginList(*this, 1);
}

void MainExecutive::CmdBeginChoiceListJump() {
  BeginList(*this, 2);
}

void MainExecutive::CmdBeginChoice() {
  cursor.ReadNumberArg("");
  textWin.Choices().selectWin.BeginChoice(operands.numberArgs[0]);
}

void MainExecutive::CmdShowChoices() {
  cursor.ReadVariableArg("");
  textWin.Choices().selectWin.PickInto(operands.variableArgs[0]);
  CmdShowChoicesKeepVar();
}

void MainExecutive::CmdShowChoicesKeepVar() {
  cursor.ReadNumberArg("");
  textWin.Choices().highlight.Set(operands.numberArgs[0]);
  textWin.DrawChoiceWindow(draw, updateRects);
  mode = ModeChoice;
  // The script is held at the list until a pick ends this wait, as the popup lists are.
  textWin.HoldForPick();
}

}  // namespace quill
