// The demo played through as a player plays it, with the game saved at each place where it waits
// for the player, inside the right-click menu and the backlog opened at each page too, and each
// save loaded by a fresh engine through the right-click menu's load screen, as a player who quit
// and came back loads it. The loaded game shows, holds and plays what the game that was never
// saved did, saves the same bytes again at once, and goes on as that game did to its next wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "dialogs/save_list_ctrl.h"
#include "platform/messages.h"
#include "save/save_image.h"
#include "save/saved_executive.h"
#include "sound/stream_channel.h"
#include "support/bar_window_game.h"
#include "support/demo_player.h"
#include "support/file_bytes.h"
#include "support/game_state.h"

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::DemoPlayer;

// The passes a wait has lasted when the game is saved: long enough for the line after the
// waiting one to be taken, as it is when a player reaches for a button.
constexpr int kSettledPasses = 5;
constexpr int kSlot = 0;

// No stream fades or comes back up from under a voice, and a music file that plays has been
// raised from its silent start: a load starts the music at its volume. No sound effect plays
// out, which a load does not bring back.
bool SoundSettled(DemoPlayer& p) {
  MainExecutive& e = p.E();
  for (int n = 0; n < e.sound.ChannelCount(); ++n) {
    StreamChannel* c = e.sound.Channel(n);
    const auto lock = c->Lock();
    if (c->Fading())
      return false;
  }
  if (e.sound.MusicFile().Fading() ||
      (e.sound.MusicFile().Playing() && !e.sound.MusicFile().Raised()))
    return false;
  const auto buffers = p.Platform().sound.mixer.Buffers();
  return std::none_of(buffers.begin(), buffers.end(), [](const auto& b) {
    return b.kind == platform::SoundBufferKind::Static &&
           b.status == platform::SoundBuffer::kStatusPlaying;
  });
}

// The player is to move, and nothing runs that a load brings back otherwise than as it stands:
// no voice, fade, transition, screen effect, movie or move.
bool Waits(DemoPlayer& p) {
  MainExecutive& e = p.E();
  const bool waiting = e.textWin.WaitsForClick() || e.Mode() == ModeChoice ||
                       e.clickableMaps.MapOpen() != 0 || e.inputJumps.Waiting();
  return waiting && !e.sound.VoiceAwaited() && !e.draw.TransitionRunning() &&
         !e.draw.ScreenEffectRunning() && !e.moviePlayer.Playing() &&
         !e.setCommands.Moves().Active() && SoundSettled(p);
}

// Plays until the game has waited for kSettledPasses passes in a row; gives the passes played.
int PlayToSettledWait(DemoPlayer& p) {
  int passes = 0;
  for (int settled = 0; passes < 3000 && settled < kSettledPasses; ++passes) {
    p.Run(1);
    settled = Waits(p) ? settled + 1 : 0;
  }
  return passes;
}

// Both games played a pass each in turn (their streams and media run on threads of their own,
// and so keep the same pace) until the first has settled at its wait, then the second until it
// has; gives the passes each played.
std::pair<int, int> PlayBothToSettledWait(DemoPlayer& first, DemoPlayer& second) {
  int passes = 0;
  int secondSettled = 0;
  for (int settled = 0; passes < 3000 && settled < kSettledPasses; ++passes) {
    first.Run(1);
    second.Run(1);
    settled = Waits(first) ? settled + 1 : 0;
    secondSettled = Waits(second) ? secondSettled + 1 : 0;
  }
  int more = 0;
  for (; more < 200 && secondSettled < kSettledPasses; ++more) {
    second.Run(1);
    secondSettled = Waits(second) ? secondSettled + 1 : 0;
  }
  return {passes, passes + more};
}

// What the player does at a wait.
struct Move {
  enum Kind { kClick, kPick, kGoOn, kNone } kind = kClick;
  int pick = 0;
};

void Make(DemoPlayer& p, const Move& m) {
  switch (m.kind) {
    case Move::kClick:
      p.Click(640, 300);
      break;
    case Move::kPick:
      p.ClickChoice(m.pick);
      break;
    case Move::kGoOn:
      p.ClickButton(DemoPlayer::kGoOn);
      break;
    case Move::kNone:
      break;
  }
}

// The wait, named for the failure messages.
std::string WaitName(DemoPlayer& p) {
  MainExecutive& e = p.E();
  if (p.OpenMap() == DemoPlayer::kRestMap)
    return "the resting place's buttons";
  if (p.OpenMap() == DemoPlayer::kEndMap)
    return "the end's buttons";
  if (e.Mode() == ModeChoice)
    return "a list of kind " + std::to_string(e.textWin.ChoiceKind());
  const std::string page = e.Platform().codec.SjisToUtf8(e.textWin.PageText());
  return "the page " + page.substr(0, std::min<std::size_t>(page.size(), 24));
}

// What the mixer plays and what the sound plays it from; a loaded stream starts again from its
// beginning, so where each buffer stands is left out.
struct Heard {
  std::vector<std::tuple<int, std::uint32_t, int, std::uint32_t>> playing;  // kind, size, volume
  int channel = -1;
  bool musicFile = false;
  int bgmVolume = 0;
  bool operator==(const Heard&) const = default;
};

void PrintTo(const Heard& h, std::ostream* os) {
  *os << "channel " << h.channel << ", music file " << h.musicFile << ", music volume "
      << h.bgmVolume << ", buffers";
  for (const auto& [kind, size, volume, status] : h.playing)
    *os << " (" << kind << ", " << size << " bytes, " << volume << ", " << status << ")";
}

Heard HeardIn(DemoPlayer& p) {
  Heard h;
  for (const auto& b : p.Platform().sound.mixer.Buffers()) {
    if ((b.status & platform::SoundBuffer::kStatusPlaying) != 0)
      h.playing.emplace_back(static_cast<int>(b.kind), b.size, b.volume, b.status);
  }
  h.channel = p.E().sound.CurrentChannel();
  h.musicFile = p.E().sound.MusicFile().Playing();
  h.bgmVolume = p.E().sound.BgmVolume();
  return h;
}

// The loaded game against the game that was never saved, as the player sees and plays it.
void ExpectSameGame(DemoPlayer& loaded, DemoPlayer& unsaved) {
  test::ExpectSame(test::StateOf(loaded.E()), test::StateOf(unsaved.E()));
  EXPECT_EQ(loaded.E().textWin.WaitsForClick(), unsaved.E().textWin.WaitsForClick());
  EXPECT_EQ(loaded.OpenMap(), unsaved.OpenMap());
  EXPECT_EQ(loaded.E().cursor.Operands().endOfLine, unsaved.E().cursor.Operands().endOfLine);
}

Bytes ImageOf(MainExecutive& e) {
  const ByteBuffer& image = e.savedGames.Image();
  return {image.data(), image.data() + image.size()};
}

// The image saved again at once is the image loaded, part by part, but for the executive's time
// stamp and for its line's read position: a load reads the line again from its start, so the
// read position it kept is not saved again. The pictures' use counts are the saved ones too:
// the cached pictures' in the executive's blob, and at an open map the map's button sets' in the
// renderer's. The thumbnail is the screen's, unless the player changed its look since the save.
void ExpectSameImage(DemoPlayer& p, const Bytes& again, const Bytes& loaded, bool sameLook) {
  const std::optional<SaveImageParts> a = SplitSaveImage(again);
  const std::optional<SaveImageParts> b = SplitSaveImage(loaded);
  ASSERT_TRUE(a && b);
  const auto same = [](std::span<const std::uint8_t> x, std::span<const std::uint8_t> y) {
    return std::equal(x.begin(), x.end(), y.begin(), y.end());
  };
  EXPECT_EQ(a->version, b->version);
  if (sameLook) {
    EXPECT_TRUE(same(a->thumbnail, b->thumbnail)) << "the thumbnail differs";
  }
  EXPECT_TRUE(same(a->title, b->title));
  EXPECT_TRUE(same(a->description, b->description));
  for (int i = kSoundBlob; i < kSaveImageBlobCount; ++i) {
    EXPECT_TRUE(same(a->blobs[i], b->blobs[i])) << "blob " << i << " differs";
  }
  std::optional<SavedExecutive> x = p.E().savedGames.ReadExecutive(a->blobs[kExecutiveBlob]);
  std::optional<SavedExecutive> y = p.E().savedGames.ReadExecutive(b->blobs[kExecutiveBlob]);
  ASSERT_TRUE(x && y);
  x->stamp = y->stamp;
  x->readPosition = y->readPosition;
  if (SavedExecutiveBytes(*x) == SavedExecutiveBytes(*y))
    return;
  ADD_FAILURE() << "the executive's blob differs";
  ASSERT_EQ(x->pictures.size(), y->pictures.size());
  for (std::size_t i = 0; i < x->pictures.size(); ++i) {
    const SavedExecutive::Picture& u = x->pictures[i];
    const SavedExecutive::Picture& v = y->pictures[i];
    EXPECT_EQ(std::tie(u.number, u.x, u.y, u.refCount), std::tie(v.number, v.x, v.y, v.refCount))
        << "picture " << u.number << " at " << i;
  }
  EXPECT_EQ(std::tie(x->endOfLine, x->lineIndex, x->scriptNumber, x->mode, x->choiceListOpen),
            std::tie(y->endOfLine, y->lineIndex, y->scriptNumber, y->mode, y->choiceListOpen));
  EXPECT_EQ(std::tie(x->mapOpen, x->mapIndex, x->mapResultVariable, x->mapEnabledOnly),
            std::tie(y->mapOpen, y->mapIndex, y->mapResultVariable, y->mapEnabledOnly));
  EXPECT_EQ(x->gameVariables, y->gameVariables);
  EXPECT_EQ(x->choiceSpriteFields, y->choiceSpriteFields);
  EXPECT_TRUE(x->decodeLine.text == y->decodeLine.text) << "the line being read differs";
  EXPECT_TRUE(x->fetchLine.text == y->fetchLine.text) << "the line fetched differs";
}

// The demo, built once, played by the player who never saves; the saves and the global save
// file a quitting player leaves lie beside it, for the fresh engines.
struct Replay {
  DemoPlayer unsaved;
  std::string folder = unsaved.out.Str();

  // The unsaved game at its wait, saved as a player quitting now leaves it: the slot file and
  // the global save file (read marks, seen pictures, settings). Gives the image.
  Bytes Save() {
    MainExecutive& e = unsaved.E();
    // A load draws the page again, and a page drawn again takes the normal text colour in place
    // of the one the game types in; the page at the save is shown as a redraw shows it. A save
    // takes the click-wait icon off until the next pass, as a load does: the image is taken
    // without it, as the loaded game stands at once. The page drawn again covers a list in the
    // window, which is drawn over it again as a repaint does.
    e.textScreen.RedrawPage();
    if (e.choiceList.Flag() == 1 && (e.textWin.ChoiceKind() == 1 || e.textWin.ChoiceKind() == 2)) {
      e.textWin.MarkChoicesForRedraw();
      e.textWin.DrawChoiceWindow(e.draw, e.updateRects);
    }
    e.savedGames.BuildImage();
    e.savedGames.BuildImage();
    e.globalSave.Write(false);
    const Bytes image = ImageOf(e);
    test::WriteFileBytes(e.savedGames.SlotPath(false, kSlot), image);
    return image;
  }

  // A fresh engine started on the saves and loaded through the right-click menu's last item,
  // the load screen; false when the load never came.
  bool LoadInto(DemoPlayer& fresh) {
    MainExecutive& e = fresh.E();
    bool loaded = false;
    fresh.Platform().dialogs.QueueScript([&](platform::HeadlessDialogDriver& d) {
      d.DoubleClickRow(0, CSListCtrl::kId, kSlot);
      loaded = true;
    });
    fresh.Platform().window.Input({platform::WM_RBUTTONUP, 0, platform::MakeLParam(640, 300)});
    for (int i = 0; i < 200 && !(e.Mode() == ModeChoice && e.cursor.ScriptNumber() == 1); ++i)
      fresh.Run(1);
    if (e.Mode() != ModeChoice)
      return false;
    fresh.ClickChoice(4);
    for (int i = 0; i < 50 && !loaded; ++i)
      fresh.Run(1);
    return loaded;
  }

  // Saves at the wait the unsaved game stands at, loads the save in a fresh engine and holds
  // the two games side by side through the move to the next wait. What the player does between
  // the save and the load, to the settings say, is done to the unsaved game. A menu's return
  // starts the page's click-wait icon again from its first frame, at a pass the fresh engine's
  // timer need not share; the icon is taken off both then, as a save takes it.
  void CheckWait(const Move& move, const std::function<void(DemoPlayer&)>& afterSave = nullptr,
                 bool iconRestarts = false) {
    const Bytes image = Save();
    if (afterSave)
      afterSave(unsaved);
    DemoPlayer fresh(folder);
    ASSERT_TRUE(LoadInto(fresh)) << "no load";
    {
      SCOPED_TRACE("at once after the load");
      ExpectSameGame(fresh, unsaved);
    }
    fresh.E().savedGames.BuildImage();
    ExpectSameImage(fresh, ImageOf(fresh.E()), image, !afterSave);
    // A loaded music file starts silent and is raised once it plays: heard a pass on.
    fresh.Run(1);
    unsaved.Run(1);
    EXPECT_EQ(HeardIn(fresh), HeardIn(unsaved));
    if (move.kind == Move::kNone)
      return;
    Make(unsaved, move);
    Make(fresh, move);
    const auto [passes, freshPasses] = PlayBothToSettledWait(unsaved, fresh);
    // A fade steps on the 100 ms timer, whose phase a fresh engine does not share.
    EXPECT_LE(std::abs(freshPasses - passes), Sound::kFadePeriodMs / DemoPlayer::kPassMs)
        << "the next wait came at another time";
    SCOPED_TRACE("at the next wait");
    if (iconRestarts) {
      for (DemoPlayer* g : {&fresh, &unsaved})
        g->E().textWin.StopWaitIcon(g->E().draw, g->E().lzw, g->E().updateRects);
    }
    ExpectSameGame(fresh, unsaved);
    EXPECT_EQ(HeardIn(fresh), HeardIn(unsaved));
  }

  // At a page wait, the menus a player opens there: the right-click menu, whose popup puts the
  // page aside and is left by its first item (back to the game), and the backlog, which the
  // wheel opens and a click closes. Each is saved while it waits and loaded, and the loaded
  // game's menu gives the page back as the unsaved game's does.
  void CheckMenusAtPage() {
    MainExecutive& e = unsaved.E();
    if (!e.textWin.WaitsForClick() || e.Mode() == ModeChoice || unsaved.OpenMap() != -1)
      return;
    struct Menu {
      const char* name;
      platform::Message open;
      Move leave;
    };
    const Menu menus[] = {
        {"the right-click menu",
         {platform::WM_RBUTTONUP, 0, platform::MakeLParam(640, 300)},
         {Move::kPick, 0}},
        {"the backlog", {platform::WM_MOUSEWHEEL, platform::WParam{120} << 16, 0}, {Move::kClick}}};
    for (const Menu& m : menus) {
      SCOPED_TRACE(m.name);
      unsaved.Platform().window.Input(m.open);
      PlayToSettledWait(unsaved);
      ASSERT_NE(e.cursor.ScriptNumber(), 0) << "the menu did not open";
      CheckWait(m.leave, nullptr, true);
      if (::testing::Test::HasFatalFailure())
        return;
      ASSERT_EQ(e.cursor.ScriptNumber(), 0) << "the menu did not return";
    }
  }

  // The move the player makes at the unsaved game's wait: the next of picks at a list, "go on"
  // at the resting place, none at the end, a click elsewhere.
  Move MoveAt(std::deque<int>& picks) {
    MainExecutive& e = unsaved.E();
    if (unsaved.OpenMap() == DemoPlayer::kEndMap)
      return {Move::kNone};
    if (unsaved.OpenMap() == DemoPlayer::kRestMap)
      return {Move::kGoOn};
    if (e.Mode() == ModeChoice) {
      Move m{Move::kPick};
      if (!picks.empty()) {
        m.pick = picks.front();
        picks.pop_front();
      }
      return m;
    }
    return {Move::kClick};
  }
};

// One route played to its end, saved and loaded at each of its waits.
void PlayRouteSavingAtWaits(std::deque<int> picks) {
  Replay r;
  ASSERT_GT(PlayToSettledWait(r.unsaved), 0);
  for (int wait = 0; wait < 40; ++wait) {
    SCOPED_TRACE("wait " + std::to_string(wait) + ", " + WaitName(r.unsaved));
    r.CheckMenusAtPage();
    if (::testing::Test::HasFatalFailure())
      return;
    const Move move = r.MoveAt(picks);
    r.CheckWait(move);
    if (::testing::Test::HasFatalFailure() || move.kind == Move::kNone)
      return;
  }
  ADD_FAILURE() << "the route never reached its end";
}

// The left-hand way has the popup, the select-pop on the hill, the list in the message window,
// both maps and the music file of the ending; the right-hand way the sky's flash, cross-fade
// and zoom.
TEST(SavedAtEveryWait, TheLeftHandWayWithAFlowerAndWalkingOnGoesOnAsTheUnsavedGame) {
  PlayRouteSavingAtWaits({1, 1, 1});
}

TEST(SavedAtEveryWait, TheRightHandWayAndTheSkyGoOnAsTheUnsavedGame) {
  PlayRouteSavingAtWaits({0, 0});
}

// Saved at the first page with the window at 0 %; the player then chooses 100 %, and the fresh
// engine starts with it: the loaded game shows the window as the unsaved game does at 100 %, on
// the loaded page and on the next.
TEST(SavedAtEveryWait, AGameLoadedAtAnotherTransparencyShowsTheOneThePlayerHasNow) {
  Replay r;
  ASSERT_GT(PlayToSettledWait(r.unsaved), 0);
  ASSERT_EQ(r.unsaved.E().textWin.Transparency(), 0);
  r.CheckWait({Move::kClick}, [](DemoPlayer& p) {
    test::ChooseTransparency(p.Platform(), 255);
    p.Run(3);
    ASSERT_EQ(p.E().textWin.Transparency(), 255);
    p.E().globalSave.Write(false);
  });
}

}  // namespace
}  // namespace quill
