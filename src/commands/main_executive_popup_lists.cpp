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

// A placed list's position from its operands.
struct PlacedListOperands {
  int x = 0;
  int y = 0;
};

// The list of the kind is opened and its operands read: the position and the size step, which
// gives the window its size value.
PlacedListOperands OpenPlacedList(MainExecutive& e, CSelectWin& w, int kind) {
  e.choiceList.Open();
  e.textWin.SetChoiceKind(kind);
  e.cursor.ReadNumberArg("");
  e.cursor.ReadNumberArg("");
  e.cursor.ReadNumberArg("");
  const std::vector<std::int32_t>& n = e.cursor.Operands().numberArgs;
  w.TakeSizeStep(e.textWin.Metrics().fontSize, n[2]);
  return {n[0], n[1]};
}

void BeginPopup(MainExecutive& e, int useKind, bool withHighlight) {
  PopupWindow& p = e.textWin.Choices().popupWin;
  const PlacedListOperands o = OpenPlacedList(e, p, kPopupKind);
  if (withHighlight) {
    e.cursor.ReadNumberArg("");
    e.textWin.Choices().highlight.Set(e.cursor.Operands().numberArgs[3]);
  }
  p.BeginList(useKind, o.x, o.y);
  e.textWin.StopWaitIcon(e.draw, e.lzw, e.updateRects);
  e.DisableWaitIcon();
}

void BeginItem(MainExecutive& e, CSelectWin& w) {
  e.cursor.ReadNumberArg("");
  w.BeginChoice(e.cursor.Operands().numberArgs[0]);
}

// A show command's operands: the result variable of w (when given), then the highlighted item
// (when asked); the engine waits for a pick from then on, and a running fast-forward ends
// unless the command keeps it.
void ReadShowOperands(MainExecutive& e, CSelectWin* w, bool highlight, bool keepsFastForward) {
  if (w != nullptr) {
    e.cursor.ReadVariableArg("");
    w->PickInto(e.cursor.Operands().variableArgs[0]);
  }
  if (highlight) {
    e.cursor.ReadNumberArg("");
    e.textWin.Choices().highlight.Set(e.cursor.Operands().numberArgs.back());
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
  const PlacedListOperands o = OpenPlacedList(*this, s, kSelectpopKind);
  s.BeginList(o.x, o.y);
  textWin.StopWaitIcon(draw, lzw, updateRects);
  DisableWaitIcon();
}

void MainExecutive::CmdBeginPopupChoice() {
  BeginItem(*this, textWin.Choices().popupWin);
}

void MainExecutive::CmdBeginPopupCancelChoice() {
  cursor.ReadNumberArg("");
  textWin.Choices().popupWin.BeginCancelChoice(operands.numberArgs[0]);
}

void MainExecutive::CmdBeginPopupChoiceEx() {
  BeginItem(*this, textWin.Choices().popupWin);
  cursor.ReadValueArg("");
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
