// Skip mode and the fast-forward: entering and leaving them, and the read mark that decides
// whether a fast-forward may start from an open menu.
#include "resources/engine_strings.h"
#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdSkipMode() {
  StartSkip();
}

void MainExecutive::CmdEndSkipAll() {
  EndSkip();
  if (fastForward.Running())
    EndFastForward();
  fastForward.Stop();
}

void MainExecutive::CmdSkipToUnread() {
  const int answer = platform_.messageBox.Show(resources::kSkipToUnreadQuestion, caption.Text(),
                                               platform::MB_YESNO | platform::MB_ICONQUESTION);
  if (answer != platform::IDYES)
    return;
  // With no read text after the menu's page there is nothing to pass over.
  if (parkedChoiceWindows.Parked() || readMarks.MenuNextLineRead() != 1) {
    CmdRebuildTextWindow();
    return;
  }
  fastForward.StartToUnread();
}

void MainExecutive::EndFastForward() {
  CTextWin& w = textWin;
  // The music file last asked for starts again from its beginning.
  sound.ReplayMusicFile();
  // What the fast-forward staged is put on the screen in one step. The screen is rebuilt even
  // when no change was recorded: a set shown unseen may have been marked without its picture.
  draw.SettleDeferredSprites(lzw);
  draw.MarkDisplayChanged();
  transitions.RunScreenTransition(0, 0);
  if (w.Shown()) {
    w.InitWindow(lzw, draw.Animations().sets);
    playerSettings.SetTextStyleSetting(w.TextStyle());
    w.MarkShown();
    textWin.ShowOnScreen(draw, lzw, updateRects, playerSettings.TextStyleSetting());
    RedrawTextWindow();
    w.BeginClickWait();
  }
  fastForward.End();
  // A bar hidden while the fast-forward ran was only marked hidden; it leaves now.
  if (!w.Shown() && w.IsButtonBar()) {
    textWin.HideBar(draw, lzw, transitions, 9999);
    transitions.RunScreenTransition(0, 0);
  }
}

void MainExecutive::CmdCheckpointPage() {
  textWin.CheckpointFonts();
  textWin.CheckpointPage();
}

void MainExecutive::CmdRebuildTextWindow() {
  if (textWin.RestoreCheckpointFonts() && textWin.Shown())
    textWin.ShowOnScreen(draw, lzw, updateRects, playerSettings.TextStyleSetting());
  textWin.RestoreCheckpoint();
  RedrawTextWindow();
}

void MainExecutive::RefreshReadMark() {
  if (!ScriptLines().CurrentLine().IsEndLine()) {
    readMarks.SetNextFrom(cursor.ScriptNumber(), readMarks.CurrentMessageKey() + 1);
    return;
  }
  // At a script's end the line after the call is next; the start script's end has none.
  if (cursor.Calls().empty())
    return;
  const CallFrame& top = cursor.Calls().back();
  readMarks.SetNextFrom(top.script, top.line + 1);
}

}  // namespace quill
