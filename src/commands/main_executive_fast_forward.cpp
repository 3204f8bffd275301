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
  if (skipToChoice == 1 || skipToUnread == 1)
    EndFastForward();
  skipToChoice = 0;
  skipToUnread = 0;
}

void MainExecutive::CmdSkipToUnread() {
  const int answer = platform_.messageBox.Show(resources::kSkipToUnreadQuestion, caption,
                                               platform::MB_YESNO | platform::MB_ICONQUESTION);
  if (answer != platform::IDYES)
    return;
  // With no read text after the menu's page there is nothing to pass over.
  if (parkedChoiceWindows.Parked() || menuNextLineRead != 1) {
    CmdRebuildTextWindow();
    return;
  }
  skipToUnread = 1;
  readAll = 1;
}

void MainExecutive::EndFastForward() {
  CTextWin& w = textWin;
  // The music file last asked for starts again from its beginning.
  sound.ReplayMusicFile();
  // What the fast-forward staged is put on the screen in one step. The screen is rebuilt even
  // when no change was recorded: a set shown unseen may have been marked without its picture.
  draw.SettleDeferredSprites(lzw);
  draw.displayChanged = 1;
  RunScreenTransition(0, 0);
  if (w.shown == 1) {
    w.InitWindow(lzw, draw.animationSets);
    playerSettings.SetTextStyleSetting(w.textStyle);
    w.shown = 1;
    ShowMessageWindow(0);
    RedrawTextWindow();
    if (w.page.lineCount != 0) {
      w.page.clickWait = 1;
      w.page.pageShown = 1;
      if (w.textSpeed != w.savedTextSpeed)
        w.textSpeed = w.savedTextSpeed;
    }
  }
  skipToChoice = 2;
  skipToUnread = 2;
  readAll = 0;
  // A bar hidden while the fast-forward ran was only marked hidden; it leaves now.
  if (w.shown != 1 && w.windowKind == 2) {
    HideMessageBar(9999);
    RunScreenTransition(0, 0);
  }
}

void MainExecutive::CmdCheckpointPage() {
  CTextWin& w = textWin;
  if (w.fontRebuild == 1) {
    w.fontRebuild = 0;
    w.CreateFonts(w.fontSize);
    w.checkpointFont = 1;
  }
  w.CheckpointPage();
}

void MainExecutive::CmdRebuildTextWindow() {
  CTextWin& w = textWin;
  if (w.checkpointFont == 1) {
    w.fontRebuild = 1;
    w.CreateFonts(w.fontSize);
    w.checkpointFont = 0;
    if (w.shown == 1)
      ShowMessageWindow(0);
  }
  w.RestoreCheckpoint();
  RedrawTextWindow();
}

void MainExecutive::RefreshReadMark() {
  // A key the map does not hold is unread, and is entered so.
  const auto markAt = [this](std::int32_t script, std::int32_t key) -> int {
    const auto map = ReadFlagMaps.find(script);
    return map == ReadFlagMaps.end() ? 0 : map->second[key];
  };
  if (!ScriptLines().CurrentLine().IsEndLine()) {
    nextLineRead = markAt(scriptNumber, currentMessageKey + 1);
    return;
  }
  if (callStack.empty())
    return;
  const CallFrame& top = callStack.back();
  nextLineRead = markAt(top.script, top.line + 1);
}

}  // namespace quill
