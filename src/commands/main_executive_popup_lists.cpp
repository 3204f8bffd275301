// The choice lists on a popup (kind 3) and on a select-pop (kind 4): their begin commands
// (40, 91, 127, 134), item commands (41, 92, 90, 94, 128, 135) and show commands (42, 93, 129,
// 136), and the building of the pictures they are drawn on, shown through the open list's sprite on
// the top layer.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "script/main_executive.h"

namespace quill {
namespace {

constexpr int kPopupKind = 3;
constexpr int kSelectpopKind = 4;
constexpr int kCentred = 9999;

// Operands x, y and the size step; position and size value of the window.
void BeginPlacedList(MainExecutive& e, CSelectWin& w, int& x, int& y, int useKind, int kind) {
  e.choiceList.Open();
  w.useKind = useKind;
  e.textWin.SetChoiceKind(kind);
  e.ReadNumberArg("");
  e.ReadNumberArg("");
  e.ReadNumberArg("");
  x = e.Operands().numberArgs[0];
  y = e.Operands().numberArgs[1];
  w.TakeSizeStep(e.textWin.Metrics().fontSize, e.Operands().numberArgs[2]);
}

void BeginPopup(MainExecutive& e, int useKind, bool withHighlight) {
  PopupWindow& p = e.textWin.Choices().popupWin;
  // A list begun after one that was left open does not take over its items or its layout.
  p.Reset();
  p.laidOut = 0;
  BeginPlacedList(e, p, p.x, p.y, useKind, kPopupKind);
  if (withHighlight) {
    e.ReadNumberArg("");
    e.textWin.Choices().highlightIndex = e.Operands().numberArgs[3];
  }
  p.centred = p.x == kCentred && p.y == kCentred ? 1 : 0;
  if (p.centred == 1)
    p.x = p.y = 0;
  e.textWin.StopWaitIcon(e.draw, e.lzw, e.updateRects);
  e.DisableWaitIcon();
}

void BeginItem(MainExecutive& e, CSelectWin& w) {
  e.ReadNumberArg("");
  w.nextValue = e.Operands().numberArgs[0];
  w.newItemPending = 1;
}

// A show command's operands: the result variable of w (when given), then the highlighted item
// (when asked); the engine waits for a pick from then on, and a running fast-forward ends
// unless the command keeps it.
void ReadShowOperands(MainExecutive& e, CSelectWin* w, bool highlight, bool keepsFastForward) {
  if (w != nullptr) {
    e.ReadVariableArg("");
    w->resultVariable = e.Operands().variableArgs[0];
  }
  if (highlight) {
    e.ReadNumberArg("");
    e.textWin.Choices().highlightIndex = e.Operands().numberArgs.back();
  }
  e.SetMode(ModeChoice);
  if (!keepsFastForward && e.fastForward.Running())
    e.pageFlow.EndFastForward();
}

// The popup shown on its picture; an empty one is closed and the script goes on.
void ShowPopupOrLeave(MainExecutive& e) {
  if (!e.textScreen.ShowPopupList(e.choiceList))
    e.SetMode(ModeNormal);
}

}  // namespace

void MainExecutive::CmdBeginPopupList() {
  BeginPopup(*this, 1, false);
}

void MainExecutive::CmdBeginPopupListJump() {
  BeginPopup(*this, 2, false);
}

void MainExecutive::CmdBeginPopupListEx() {
  BeginPopup(*this, 1, true);
}

void MainExecutive::CmdBeginSelectpopList() {
  SelectpopWindow& s = textWin.Choices().selectpopWin;
  s.Reset();
  // The position is kept but not used: the list is always centred.
  BeginPlacedList(*this, s, s.x, s.y, 1, kSelectpopKind);
  textWin.StopWaitIcon(draw, lzw, updateRects);
  DisableWaitIcon();
}

void MainExecutive::CmdBeginPopupChoice() {
  BeginItem(*this, textWin.Choices().popupWin);
}

void MainExecutive::CmdBeginPopupCancelChoice() {
  ReadNumberArg("");
  textWin.Choices().popupWin.cancelValue = operands.numberArgs[0];
  textWin.Choices().popupWin.newItemPending = 1;
}

void MainExecutive::CmdBeginPopupChoiceEx() {
  BeginItem(*this, textWin.Choices().popupWin);
  ReadValueArg("");
}

void MainExecutive::CmdBeginSelectpopChoice() {
  BeginItem(*this, textWin.Choices().selectpopWin);
}

void MainExecutive::CmdShowPopup() {
  ReadShowOperands(*this, &textWin.Choices().popupWin, true, false);
  ShowPopupOrLeave(*this);
}

void MainExecutive::CmdShowPopupJump() {
  ReadShowOperands(*this, nullptr, true, true);
  ShowPopupOrLeave(*this);
}

void MainExecutive::CmdShowPopupVar() {
  ReadShowOperands(*this, &textWin.Choices().popupWin, false, false);
  ShowPopupOrLeave(*this);
}

void MainExecutive::CmdShowSelectpop() {
  ReadShowOperands(*this, &textWin.Choices().selectpopWin, true, false);
  if (!textScreen.ShowSelectpopList(choiceList))
    SetMode(ModeNormal);
}

}  // namespace quill
