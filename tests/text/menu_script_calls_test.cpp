#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "archive/lzw.h"
#include "graphics/c_draw.h"
#include "graphics/playing_sets.h"
#include "graphics/update_rect_queue.h"
#include "script/fast_forward.h"
#include "support/text_window_fixture.h"
#include "text/menu_scripts.h"
#include "text/parked_choice_windows.h"

namespace quill {
namespace {

// A message window and the parts a menu script's call and return change; enter accepts the
// scripts in `existing` and records every script it is asked for.
struct MenuFixture {
  test::TextWindowFixture f;
  CDraw draw;
  LZW lzw{f.platform.images, f.platform.messageBox};
  UpdateRectQueue updates;
  ParkedChoiceWindows parked;
  FastForward fastForward;
  PlayingSets playingSets;
  std::vector<int> existing;
  std::vector<int> asked;
  MenuScripts menu{{f.win, draw, lzw, updates, parked, fastForward, playingSets}, [this](int s) {
                     asked.push_back(s);
                     return std::find(existing.begin(), existing.end(), s) != existing.end();
                   }};
};

TEST(MenuScriptCalls, ACallSuspendsTheClickWaitAndAutoModeUntilTheReturnGivesAutoModeBack) {
  MenuFixture m;
  m.existing = {5};
  CTextWin& w = m.f.win;
  w.AutoAdvance().SetFlag(1);
  w.HoldForPick();  // the page waits for a click

  // No entry carries script 6: nothing of the page changes.
  EXPECT_FALSE(m.menu.Call(6));
  EXPECT_TRUE(w.WaitsForClick());
  EXPECT_EQ(w.AutoAdvance().Flag(), 1);

  EXPECT_TRUE(m.menu.Call(5));
  EXPECT_EQ(m.asked, (std::vector<int>{6, 5}));
  EXPECT_FALSE(w.WaitsForClick());
  EXPECT_EQ(w.AutoAdvance().Flag(), 0);
  EXPECT_TRUE(w.AutoAdvance().Kept());

  m.menu.RestoreAutoMode();
  EXPECT_EQ(w.AutoAdvance().Flag(), 1);
  EXPECT_FALSE(w.AutoAdvance().Kept());
  // Only once: a second return has no kept state to give back.
  w.AutoAdvance().SetFlag(0);
  m.menu.RestoreAutoMode();
  EXPECT_EQ(w.AutoAdvance().Flag(), 0);
}

TEST(MenuScriptCalls, TheEndClearsTheMenuStateAndResumesHeldSetsOnlyAfterASnapshot) {
  for (const bool snapshot : {false, true}) {
    MenuFixture m;
    CTextWin& w = m.f.win;
    m.playingSets.MarkPlaying();
    m.playingSets.Suspend();  // held for the menu
    m.fastForward.SetReadAll(1);
    m.menu.SetRightClickOff(1);
    w.SetMenuActive(true);
    if (snapshot)
      m.menu.NoteSnapshot();

    m.menu.End();
    EXPECT_FALSE(w.MenuActive()) << snapshot;
    EXPECT_TRUE(m.parked.RestorePending()) << snapshot;
    EXPECT_EQ(m.fastForward.ReadAll(), 0) << snapshot;
    EXPECT_EQ(m.menu.RightClickOff(), 0) << snapshot;
    EXPECT_EQ(m.playingSets.SetsPlaying(), snapshot ? 1 : 0) << snapshot;
    // The snapshot outlives the end: the windows' return on the next tick forgets it.
    EXPECT_EQ(m.menu.Snapshot(), snapshot ? 1 : 0) << snapshot;
  }
}

}  // namespace
}  // namespace quill
