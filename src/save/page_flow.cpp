#include "save/page_flow.h"

#include "archive/lzw.h"
#include "graphics/c_draw.h"
#include "graphics/screen_transitions.h"
#include "graphics/set_move.h"
#include "platform/window.h"
#include "save/text_window_screen.h"
#include "script/fast_forward.h"
#include "script/read_marks.h"
#include "sound/movie_player.h"
#include "sound/sound.h"
#include "text/bar_buttons.h"
#include "text/c_text_win.h"

namespace quill {

void PageFlow::SkipPage(ExecutiveMode mode) {
  if (p_.setMove.MayBeFinished()) {
    p_.setMove.FinishSetMove();
    return;
  }
  p_.textWin.AutoAdvance().RestartCount();
  if (mode != ModeNormal)
    return;
  p_.sound.StopVoiceOnAdvance();
  p_.moviePlayer.StopOnInput();
  AdvancePage();
}

void PageFlow::AdvancePage() {
  if (p_.screen.AdvancePage(p_.fastForward.SkipMode() != 0, p_.fastForward.Active()))
    p_.sound.DropDeferredVoice();
}

void PageFlow::ClearPage() {
  p_.screen.ClearPage(p_.fastForward.Active());
  p_.sound.DropDeferredVoice();
}

void PageFlow::StepClickWait(int frameMs, ExecutiveMode mode) {
  CTextWin& w = p_.textWin;
  if (w.Skipping())
    return;  // skip mode dismisses the page on a later step
  if (p_.sound.PlayDeferredVoice(p_.lzw))
    return;
  if (w.AutoModeAdvances(frameMs, p_.sound.VoiceAwaited())) {
    w.StopWaitIcon(p_.draw, p_.lzw, p_.updates);
    if (mode == ModeChoice)
      return;
    const bool wasShown = w.PageShown();
    w.EndClickWait();
    if (wasShown)
      ClearPage();
    return;
  }
  // The icon keeps still while the page's voice plays.
  if (!p_.sound.VoiceAwaited())
    w.StepWaitIcon(p_.draw, p_.lzw, frameMs, p_.updates);
  if (w.BarWantsHoverRefresh())
    BarButtons(w, p_.draw, p_.lzw, p_.updates).Release(0);
}

void PageFlow::StartSkip() {
  if (p_.fastForward.MayStartSkip(p_.readMarks.CurrentLineRead())) {
    p_.fastForward.StartSkipMode();
    p_.textWin.SetSkip(1);
    p_.textWin.StopWaitIcon(p_.draw, p_.lzw, p_.updates);
  }
}

void PageFlow::EndSkip() {
  p_.fastForward.EndSkipMode();
  p_.textWin.SetSkip(0);
  p_.textWin.TakeCachedWaitIcon(p_.lzw);
}

void PageFlow::EndFastForward() {
  CTextWin& w = p_.textWin;
  // The music file last asked for starts again from its beginning.
  p_.sound.ReplayMusicFile();
  // What the fast-forward staged is put on the screen in one step. The screen is rebuilt even
  // when no change was recorded: a set shown unseen may have been marked without its picture.
  p_.draw.SettleDeferredSprites(p_.lzw);
  p_.draw.MarkDisplayChanged();
  p_.transitions.RunScreenTransition(0, 0);
  if (w.Shown()) {
    p_.screen.InitWindow();
    w.MarkShown();
    p_.screen.Show();
    p_.screen.RedrawPage();
    w.BeginClickWait();
  }
  p_.fastForward.End();
  // A bar hidden while the fast-forward ran was only marked hidden; it leaves now.
  if (!w.Shown() && w.IsButtonBar()) {
    w.HideBar(p_.draw, p_.lzw, p_.transitions, 9999);
    p_.transitions.RunScreenTransition(0, 0);
  }
}

void PageFlow::UpdateCaption(platform::Window* window, const std::string& caption) {
  // Auto mode and skip mode do not run together.
  if (p_.textWin.AutoAdvance().Settle())
    EndSkip();
  if (window != nullptr)
    window->SetTitle(p_.textWin.AutoAdvance().Title(caption));
}

}  // namespace quill
