// The checkpoint of the page state: taken before a menu script (the backlog menu, say) so that
// the live page can be put back afterwards. A menu script ends the page's click wait; its call
// frame keeps it for the return.
#include <array>

#include "text/c_text_win.h"

namespace quill {

namespace {

// The checkpoint's numbers in the order a save holds them, after its key byte and its texts.
// The used height stays the window's, and a full page is never saved (a fast-forward is not).
template <class State>
auto CheckpointNumbers(State& s) {
  return std::array{&s.readPosition,
                    &s.lineCount,
                    &s.secondLineCount,
                    &s.penX,
                    &s.penY,
                    &s.clickWait,
                    &s.pageShown,
                    &s.fitCheck,
                    &s.iconPlaced,
                    &s.dirty,
                    &s.choicePenX,
                    &s.choicePenY,
                    &s.choiceEndY,
                    &s.choiceEndX,
                    &s.choiceKind,
                    &s.waitIconSwitch,
                    &s.placeIconOnRedraw,
                    &s.areaTop,
                    &s.areaLeft,
                    &s.areaRight,
                    &s.areaBottom,
                    &s.layout,
                    &s.rememberedLayout,
                    &s.voiceNumber,
                    &s.autoCountedLength};
}

}  // namespace

void CTextWin::CheckpointPage() {
  page.fitCheck = 1;
  checkpoint.CopyFrom(page);
  checkpointHeld = 1;
  backlog.MarkLivePage();
}

void CTextWin::SaveHeldCheckpoint() {
  if (checkpointHeld != 1)
    return;
  AppendInt32(checkpoint.keyByte);
  AppendString(checkpoint.pageText);
  AppendString(checkpoint.previousPageText);
  for (const std::int32_t* v : CheckpointNumbers(checkpoint))
    AppendInt32(*v);
  // A backlog menu waits with an ended page in view; the view goes with the page it put aside.
  AppendInt32(backlog.ScrollPosition());
  AppendInt32(backlogView);
}

void CTextWin::LoadHeldCheckpoint() {
  // A save made outside a menu, or before the checkpoint was kept, leaves it as it is.
  checkpointHeld = 0;
  TextPageState held = checkpoint;
  std::int32_t key = 0;
  if (!ReadInt32(key) || !ReadString(held.pageText) || !ReadString(held.previousPageText))
    return;
  for (std::int32_t* v : CheckpointNumbers(held)) {
    if (!ReadInt32(*v))
      return;
  }
  held.keyByte = static_cast<std::uint8_t>(key);
  checkpoint = held;
  checkpointHeld = 1;
  std::int32_t scroll = -1;
  std::int32_t view = 0;
  if (ReadInt32(scroll) && ReadInt32(view)) {
    backlog.ViewAt(scroll);
    backlogView = view != 0 && backlog.ScrollPosition() != -1 ? 1 : 0;
  }
}

void CTextWin::RefillPageFromCheckpoint() {
  if (page.pageText.empty())
    page.pageText = checkpoint.previousPageText;
}

void CTextWin::EnterMenuScript() {
  EndClickWait();
  page.fitCheck = 1;
  autoMode.SuspendForMenu();
}

void CTextWin::RestoreCheckpoint() {
  backlog.LeaveView();
  page.CopyFrom(checkpoint);
  checkpointHeld = 0;
  // A page the menu ended (a list's begin or pick clears the page) was the live page, back now.
  backlog.TakeBackLivePageCopies(checkpoint.pageText);
  backlogView = 0;
}

}  // namespace quill
