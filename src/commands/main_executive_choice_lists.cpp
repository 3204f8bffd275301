// The choice list drawn in the message window: its begin commands (17, 21), item commands
// (18, 22) and show commands (19, 23); how the step hands text lines to the list being
// collected, of any kind, and how the list of the current kind is drawn.
#include "script/main_executive.h"

namespace quill {
namespace {

void BeginList(MainExecutive& e, int kind) {
  e.choiceList.Open();
  e.CmdClearMessage();
  e.textWin.selectWin.useKind = kind;
  e.textWin.page.choiceKind = kind;
  e.StopWaitIcon();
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
  ReadNumberArg("");
  textWin.selectWin.nextValue = operands.numberArgs[0];
  textWin.selectWin.newItemPending = 1;
}

void MainExecutive::CmdShowChoices() {
  ReadVariableArg("");
  textWin.selectWin.resultVariable = operands.variableArgs[0];
  CmdShowChoicesKeepVar();
}

void MainExecutive::CmdShowChoicesKeepVar() {
  ReadNumberArg("");
  textWin.highlightIndex = operands.numberArgs[0];
  DrawChoiceWindow();
  mode = ModeChoice;
  // The script is held at the list until a pick ends this wait, as the popup lists are.
  textWin.page.clickWait = 1;
}

void MainExecutive::DrawChoiceWindow() {
  const int kind = textWin.page.choiceKind;
  if (kind < 1 || kind > 4)
    return;
  if (kind == 4)
    textWin.DrawSelectpopChoices(draw);
  else
    textWin.DrawChoices(draw);
  QueueDirtyRect(textWin.changedRect);
}

CSelectWin* MainExecutive::CurrentChoiceWindow() {
  return textWin.ChoiceWindowOfKind();
}

bool MainExecutive::CollectingChoices() {
  const CSelectWin* w = CurrentChoiceWindow();
  return w != nullptr && w->shown == 0;
}

void MainExecutive::AddChoiceLine() {
  if (CSelectWin* w = CurrentChoiceWindow())
    w->AddChoice(decodeLine);
}

}  // namespace quill
