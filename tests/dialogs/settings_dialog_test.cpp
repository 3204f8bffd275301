// The settings dialog on the headless dialog host over a started engine: what each control
// changes after OK, what Cancel puts back, the labels, and the tab it reopens on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/dialog_strings.h"
#include "dialogs/tab_dialog.h"
#include "kit/sound_writer.h"
#include "platform/messages.h"
#include "resources/menu130.h"
#include "support/script_game.h"
#include "support/sound_fixtures.h"
#include "support/text_window_fixture.h"

namespace quill {
namespace {

using platform::HeadlessDialogDriver;
// The script loops on its own label, so it never runs off its end and the engine stays up while a
// dialog is driven.
constexpr const char* kHalt = "@halt\nGotoLine @halt\n";
// Page argument for the dialog driver. Page 0 addresses the frame around the pages, with the tabs,
// OK and Cancel. The tab index is a different number: 0 is the text page, 1 the sound page, 2 the
// screen page.
constexpr int kText = TextDialog::kPage;
constexpr int kSound = CVolumeSet::kPage;
constexpr int kScreen = DrawDialog::kPage;

class SettingsDialogTest : public ::testing::Test {
 protected:
  // Two steps take the engine into the halt loop before a test touches its settings.
  SettingsDialogTest() : game({{0, kHalt}}) { game.Run(2); }

  MainExecutive& Engine() { return game.Engine(); }
  // Runs the settings dialog once under the given script. The script has to be queued before the
  // dialog opens. Checks made after Run see the settings as the closed dialog left them.
  void Run(platform::HeadlessDialogs::Script script) {
    game.game.Platform().dialogs.QueueScript(std::move(script));
    game.Dialogs().RunSettingsDialog();
  }

  test::ScriptGame game;
};

TEST_F(SettingsDialogTest, EachControlChangesWhatItNamesOnOk) {
  // One control's check: before sets the state it needs, act works the open dialog, check reads
  // the engine after OK. All cases share one engine, so a setting changed by one case stays for
  // the later ones unless their before sets it again.
  struct Case {
    const char* name;
    std::function<void(MainExecutive&)> before;
    std::function<void(HeadlessDialogDriver&)> act;
    std::function<void(MainExecutive&)> check;
  };
  const Case cases[] = {
      {"text speed: the position of the old time gives 250 less it",
       [](MainExecutive& e) { e.textWin.ChooseTextSpeed(100); },
       [](HeadlessDialogDriver& d) {
         // 250 - 100 = 150. The drag to 100 then gives 250 - 100 = 150 ms, so the label and the
         // stored time both read 150 although the bar stands elsewhere.
         EXPECT_EQ(d.Pos(kText, TextDialog::kSpeedBar), 150);
         d.Drag(kText, TextDialog::kSpeedBar, 100);
         EXPECT_EQ(d.Text(kText, TextDialog::kSpeedLabel), "0150 msec");
       },
       [](MainExecutive& e) {
         EXPECT_EQ(e.textWin.Speed().chosenMs, 150);
         EXPECT_EQ(e.textWin.Speed().ms, 150);
         EXPECT_EQ(e.textWin.Speed().instant, 0);
       }},
      {"text speed at the right end: instant text", [](MainExecutive&) {},
       [](HeadlessDialogDriver& d) { d.Drag(kText, TextDialog::kSpeedBar, 250); },
       [](MainExecutive& e) {
         // 250 - 250 = 0: a chosen time of zero also raises the instant flag.
         EXPECT_EQ(e.textWin.Speed().chosenMs, 0);
         EXPECT_EQ(e.textWin.Speed().instant, 1);
       }},
      {"auto wait", [](MainExecutive&) {},
       [](HeadlessDialogDriver& d) {
         // The wait bar runs backwards as well: position 200 leaves 50 ms per character, shown
         // with three digits where the speed label has four.
         d.Drag(kText, TextDialog::kWaitBar, 200);
         EXPECT_EQ(d.Text(kText, TextDialog::kWaitLabel), "050 msec");
       },
       [](MainExecutive& e) { EXPECT_EQ(e.textWin.AutoAdvance().WaitPerChar(), 50); }},
      {"auto mode", [](MainExecutive& e) { e.textWin.AutoAdvance().SetFlag(0); },
       [](HeadlessDialogDriver& d) { d.Click(kText, TextDialog::kAutoModeCheck); },
       [](MainExecutive& e) { EXPECT_EQ(e.textWin.AutoAdvance().Flag(), 1); }},
      {"skip read pages only: the check is on while skipUnread is 0",
       [](MainExecutive& e) { e.fastForward.SetSkipUnread(0); },
       [](HeadlessDialogDriver& d) {
         EXPECT_TRUE(d.Checked(kText, TextDialog::kSkipUnreadCheck));
         // The click clears the check, and a cleared check is stored as 1.
         d.Click(kText, TextDialog::kSkipUnreadCheck);
       },
       [](MainExecutive& e) { EXPECT_EQ(e.fastForward.SkipUnread(), 1); }},
      {"volumes: position less 5000", [](MainExecutive&) {},
       [](HeadlessDialogDriver& d) {
         d.Choose(0, TabDialog::kTabs, 1);
         // Four different positions, so a bar wired to another channel's volume would show: 4000 -
         // 5000 = -1000 for the music, down to 1000 - 5000 = -4000 for the background voice.
         d.Drag(kSound, CVolumeSet::kBgmBar, 4000);
         d.Drag(kSound, CVolumeSet::kVoiceBar, 3000);
         d.Drag(kSound, CVolumeSet::kEffectBar, 2000);
         d.Drag(kSound, CVolumeSet::kBgVoiceBar, 1000);
       },
       [](MainExecutive& e) {
         EXPECT_EQ(e.sound.BgmVolume(), -1000);
         // The movie player has no bar of its own here; it follows the music's.
         EXPECT_EQ(e.moviePlayer.Volume(), -1000);
         // The ducked level is nine tenths of the music's, counted up from -10000: -1000 is 9000
         // above it, 9000 * 0.9 = 8100, and 8100 - 10000 = -1900.
         EXPECT_EQ(e.sound.DuckedVolume(), static_cast<int>(9000 * 0.9 - 10000));
         EXPECT_EQ(e.sound.VoiceVolume(), -2000);
         EXPECT_EQ(e.sound.EffectVolume(), -3000);
         EXPECT_EQ(e.sound.BgVoiceVolume(), -4000);
       }},
      {"sound switches", [](MainExecutive&) {},
       [](HeadlessDialogDriver& d) {
         d.Choose(0, TabDialog::kTabs, 1);
         // A click flips what the box shows, so the results below rest on the starting state: no
         // earlier case touches these switches. Every one goes from on to off except the
         // skip-voice box, which goes from off to on.
         for (const int id :
              {CVolumeSet::kVoiceCheck, CVolumeSet::kEffectCheck, CVolumeSet::kBgmCheck,
               CVolumeSet::kBgVoiceCheck, CVolumeSet::kSkipVoiceCheck, CVolumeSet::kDuckCheck})
           d.Click(kSound, id);
       },
       [](MainExecutive& e) {
         // Voice, effects and music are checked twice, in the player's settings and in the sound
         // engine, because OK has to reach both.
         EXPECT_EQ(e.playerSettings.VoiceSwitch(), 0);
         EXPECT_EQ(e.sound.VoiceOn(), 0);
         EXPECT_EQ(e.playerSettings.EffectSwitch(), 0);
         EXPECT_EQ(e.sound.EffectOn(), 0);
         EXPECT_EQ(e.playerSettings.BgmSwitch(), 0);
         EXPECT_EQ(e.sound.BgmOn(), 0);
         EXPECT_EQ(e.sound.BgVoiceOn(), 0);
         EXPECT_EQ(e.sound.SkipVoiceOnPage(), 1);
         EXPECT_EQ(e.sound.DuckOn(), 0);
       }},
      {"scaling and refresh rate in a window: only stored",
       [](MainExecutive& e) {
         // The window mode, the old scaling and the two rates are set here so that the list and
         // the radio buttons have known contents.
         e.playerSettings.SetFullScreen(0);
         e.playerSettings.SetScaleBySoftware(1);
         e.playerSettings.SetRefreshRates({60, 75});
       },
       [](HeadlessDialogDriver& d) {
         d.Choose(0, TabDialog::kTabs, 2);
         // The default entry comes first and moves the real rates up by one, so index 2 below is
         // 75Hz, not a position in {60, 75}.
         EXPECT_EQ(d.Items(kScreen, DrawDialog::kRateCombo),
                   (std::vector<std::string>{"default (60Hz)", "60Hz", "75Hz"}));
         EXPECT_TRUE(d.Checked(kScreen, DrawDialog::kSoftwareRadio));
         d.Click(kScreen, DrawDialog::kHardwareRadio);
         // The two radio buttons exclude each other: choosing hardware has to clear software.
         EXPECT_FALSE(d.Checked(kScreen, DrawDialog::kSoftwareRadio));
         d.Choose(kScreen, DrawDialog::kRateCombo, 2);
       },
       [](MainExecutive& e) {
         EXPECT_EQ(e.playerSettings.ScaleBySoftware(), 0);
         EXPECT_EQ(e.playerSettings.RefreshRateIndex(), 2);
         // No restart is asked for, since the game is in a window.
         EXPECT_EQ(e.playerSettings.RefreshRestart(), 0);
         EXPECT_EQ(e.playerSettings.FullScreen(), 0);
       }},
      {"a font choice not made yet: the window's default face, with its fonts made again",
       [](MainExecutive& e) {
         // -1 in a style means that no face has been chosen yet. The script does nothing, so OK
         // alone has to replace all three.
         e.textWin.SetTextStyle(std::array{-1, -1, -1});
       },
       [](HeadlessDialogDriver&) {},
       [](MainExecutive& e) {
         const auto& names = e.textWin.FaceNames();
         // The faces depend on the machine, so the expected index is looked up by name. Where the
         // list font is missing, the first face, index 0, is expected.
         const auto it =
             std::find(names.begin(), names.end(), std::string(dialog_strings::kListFontFace));
         const int expected = it == names.end() ? 0 : static_cast<int>(it - names.begin());
         for (const int style : e.textWin.TextStyle())
           EXPECT_EQ(style, expected);
       }},
      {"transparency", [](MainExecutive&) {},
       [](HeadlessDialogDriver& d) {
         d.Choose(0, TabDialog::kTabs, 2);
         // 128 of 255 is 50.2 %, shown as 50. The stored value keeps the bar's own 0 to 255 scale.
         d.Drag(kScreen, DrawDialog::kTransparencyBar, 128);
         EXPECT_EQ(d.Text(kScreen, DrawDialog::kPercentLabel), "50 \x81\x93");
       },
       [](MainExecutive& e) { EXPECT_EQ(e.textWin.Options().transparency, 128); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.before(Engine());
    // OK is clicked here for every case, so an act must leave the dialog open.
    Run([&](HeadlessDialogDriver& d) {
      c.act(d);
      d.Click(0, TabDialog::kOk);
    });
    c.check(Engine());
  }
}

// Stands a recording window in for the engine's main window and makes the same scaling change
// twice, in a window and in full screen. Only the second may send the full-screen command.
TEST_F(SettingsDialogTest, AScalingChangeInFullScreenGoesThroughTheFullScreenSwitch) {
  MainExecutive& e = Engine();
  // The main window's commands, as the switch would hear them.
  platform::HeadlessWindow main(game.game.Platform().clock);
  std::vector<platform::Message> heard;
  // -1 is neither value of these flags, so a handler that was never called cannot pass for one
  // that saw 0 or 1.
  int restartAtSwitch = -1, scalingAtSwitch = -1;
  // The settings are read while the message is being handled. This shows that they were already
  // stored when the command arrived, which a look after the dialog closed could not tell.
  main.Create("", 16, 16, {}, [&](const platform::Message& m) {
    heard.push_back(m);
    restartAtSwitch = e.playerSettings.RefreshRestart();
    scalingAtSwitch = e.playerSettings.ScaleBySoftware();
  });
  // The recording window lives only as long as this test body, while the engine belongs to the
  // fixture and outlives it. The real window is therefore kept and put back at the end.
  platform::Window* const gameWindow = e.MainWindow();
  e.SetMainWindow(&main);
  for (const int full : {0, 1}) {
    heard.clear();
    e.playerSettings.SetFullScreen(full);
    // Set in both rounds, because the first one leaves hardware scaling behind and the second
    // would then have no change to make.
    e.playerSettings.SetScaleBySoftware(1);
    Run([](HeadlessDialogDriver& d) {
      d.Choose(0, TabDialog::kTabs, 2);
      d.Click(kScreen, DrawDialog::kHardwareRadio);
      d.Click(0, TabDialog::kOk);
    });
    EXPECT_EQ(e.playerSettings.ScaleBySoftware(), 0);
    if (full == 0) {
      EXPECT_TRUE(heard.empty());
      EXPECT_EQ(e.playerSettings.RefreshRestart(), 0);
    } else {
      // Fatal, as the next lines read the first message. Exactly one is expected: a second command
      // would switch the mode again.
      ASSERT_EQ(heard.size(), 1u);
      EXPECT_EQ(heard[0].message, platform::WM_COMMAND);
      EXPECT_EQ(heard[0].wParam, resources::kCmdFullScreen);
      // The switch enters full screen again with the new choice.
      EXPECT_EQ(restartAtSwitch, 1);
      EXPECT_EQ(scalingAtSwitch, 0);
    }
  }
  e.SetMainWindow(gameWindow);
}

TEST_F(SettingsDialogTest, PercentLabelAndTheSpeedLabelShowThePositions) {
  // The percentage is the byte's share of 255: 0 gives 0, 128 gives 50 and 255 gives 100.
  for (const auto& c : {std::pair{0, "0 \x81\x93"}, std::pair{128, "50 \x81\x93"},
                        std::pair{255, "100 \x81\x93"}}) {
    // The byte is set behind the dialog's back, so the label can only come from filling the
    // controls on opening.
    test::ChangeTextOptions(Engine().textWin, [&c](TextOptions& o) {
      o.transparency = static_cast<std::uint8_t>(c.first);
    });
    // The script reads without moving a bar or choosing a tab; a page's labels are filled even
    // while another page is shown.
    Run([&](HeadlessDialogDriver& d) {
      EXPECT_EQ(d.Text(kScreen, DrawDialog::kPercentLabel), c.second);
    });
  }
  Engine().textWin.ChooseTextSpeed(7);
  Run([&](HeadlessDialogDriver& d) {
    // Short times are padded to four digits.
    EXPECT_EQ(d.Text(kText, TextDialog::kSpeedLabel), "0007 msec");
  });
}

TEST_F(SettingsDialogTest, CancelPutsBackThePreviewedVolumesAndNothingElseChanges) {
  MainExecutive& e = Engine();
  // The three volumes differ from one another and from the -4000 previewed below, so a value put
  // back in the wrong place, or not at all, shows.
  e.sound.SetBgmVolume(-1500);
  // Brings the ducked level in line with the music's -1500 before it is noted, so the comparison
  // after Cancel is with the level that belongs to it.
  e.sound.UpdateDuckedVolume();
  e.sound.SetVoiceVolume(-500);
  e.sound.SetBgVoiceVolume(-700);
  const int ducked = e.sound.DuckedVolume();
  e.textWin.ChooseTextSpeed(40);
  Run([&](HeadlessDialogDriver& d) {
    d.Choose(0, TabDialog::kTabs, 1);
    d.Drag(kSound, CVolumeSet::kBgmBar, 1000);
    // The preview is live while the dialog is open.
    EXPECT_EQ(e.sound.BgmVolume(), -4000);
    d.Drag(kSound, CVolumeSet::kVoiceBar, 1000);
    EXPECT_EQ(e.sound.VoiceVolume(), -4000);
    d.Drag(kSound, CVolumeSet::kBgVoiceBar, 1000);
    EXPECT_EQ(e.sound.BgVoiceVolume(), -4000);
    // The switch and the text speed are changed too, and Cancel has to drop both: the switch stays
    // 1, and the speed stays 40 where OK would have stored 250 - 0 = 250.
    d.Click(kSound, CVolumeSet::kBgmCheck);
    d.Choose(0, TabDialog::kTabs, 0);
    d.Drag(kText, TextDialog::kSpeedBar, 0);
    d.Click(0, TabDialog::kCancel);
  });
  EXPECT_EQ(e.sound.BgmVolume(), -1500);
  EXPECT_EQ(e.sound.DuckedVolume(), ducked);
  EXPECT_EQ(e.sound.VoiceVolume(), -500);
  EXPECT_EQ(e.sound.BgVoiceVolume(), -700);
  EXPECT_EQ(e.playerSettings.BgmSwitch(), 1);
  EXPECT_EQ(e.textWin.Speed().chosenMs, 40);
}

TEST(SettingsDialogSound, ThePreviewIsHeardInThePlayingMusicAndCancelTakesItBack) {
  test::ScriptGameOptions o;
  // The first entry is the music the script streams, the second the clip that the voice bar plays.
  o.entries[{'u', 0}] = kit::StreamEntry(0, 0, 0, test::MakeTones("tone 300 1500 0.3").ogg, true);
  o.entries[{'j', 0}] = kit::ScrambledClip(test::MakeTones("tone 600 300 0.4").ogg);
  // The music starts before the halt loop, so it is already playing when the dialog opens.
  test::ScriptGame game({{0, std::string("BgmCrossFade 0 -1\n") + kHalt}}, o);
  game.Run(4);
  MainExecutive& e = game.Engine();
  // The level of the music's buffer in the mixer.
  const auto music = [&] {
    for (const auto& b : game.game.Platform().sound.mixer.Buffers()) {
      if (b.kind == platform::SoundBufferKind::Streaming)
        return b.volume;
    }
    ADD_FAILURE() << "no music buffer";
    // ADD_FAILURE records the failure without leaving, and the lambda still has to return a
    // number. The fatal ASSERT macros work only where nothing is returned.
    return 1;
  };
  const int before = music();
  game.game.Platform().dialogs.QueueScript([&](HeadlessDialogDriver& d) {
    d.Choose(0, TabDialog::kTabs, 1);
    d.Drag(kSound, CVolumeSet::kBgmBar, 1000);
    // The mixer's buffer of the playing music takes the previewed level at once.
    EXPECT_EQ(music(), -4000);
    // The voice bar plays the first voice entry as the test voice.
    d.Drag(kSound, CVolumeSet::kVoiceBar, 2000);
    EXPECT_TRUE(e.sound.HasVoiceBuffer());
    d.Click(0, TabDialog::kCancel);
  });
  game.Dialogs().RunSettingsDialog();
  // Read from the mixer and not from the settings: the playing buffer itself must return to its
  // old level.
  EXPECT_EQ(music(), before);
}

TEST(SettingsDialogSound, TheBackgroundVoiceBoxStopsThePlayingVoiceAndStartsItAgain) {
  test::ScriptGameOptions o;
  o.entries[{'k', 0}] = kit::ScrambledClip(test::MakeTones("tone 200 400 0.2").ogg);
  test::ScriptGame game({{0, std::string("BgVoice 0\n") + kHalt}}, o);
  game.Run(4);
  MainExecutive& e = game.Engine();
  const auto playing = [&] {
    // Kept in one variable so that begin and end belong to the same list.
    const auto buffers = game.game.Platform().sound.mixer.Buffers();
    return std::count_if(buffers.begin(), buffers.end(), [](const auto& b) {
      return (b.status & platform::SoundBuffer::kStatusPlaying) != 0;
    });
  };
  // The background voice is the only sound the script starts, so the count stands for it alone.
  ASSERT_EQ(playing(), 1);
  // Opens the dialog, flips the box and confirms. Each opening needs a script of its own in the
  // queue.
  const auto toggle = [&] {
    game.game.Platform().dialogs.QueueScript([](HeadlessDialogDriver& d) {
      d.Choose(0, TabDialog::kTabs, 1);
      d.Click(kSound, CVolumeSet::kBgVoiceCheck);
      d.Click(0, TabDialog::kOk);
    });
    game.Dialogs().RunSettingsDialog();
  };
  toggle();
  EXPECT_EQ(e.sound.BgVoiceOn(), 0);
  EXPECT_EQ(playing(), 0);
  toggle();
  EXPECT_EQ(e.sound.BgVoiceOn(), 1);
  // The script has passed its BgVoice line and only loops now, so it is the box that starts the
  // voice again.
  EXPECT_EQ(playing(), 1);
}

// Opens the dialog three times: by a direct call, by the Tab key and by the menu command. The last
// two must come up on the screen page.
TEST_F(SettingsDialogTest, ReopensOnTheTabItWasClosedOnAndIsReachedByTabAndTheMenu) {
  Run([](HeadlessDialogDriver& d) {
    EXPECT_EQ(d.Caption(), dialog_strings::kSettingsCaption);
    EXPECT_TRUE(d.PageShown(kText));
    d.Choose(0, TabDialog::kTabs, 2);
    EXPECT_FALSE(d.PageShown(kText));
    EXPECT_TRUE(d.PageShown(kScreen));
    // The tab is remembered even when the dialog is left by Escape, without OK.
    d.Key(platform::VK_ESCAPE);
  });
  auto& win = game.game.Platform().window;
  bool onScreenPage = false;
  // Only queued here: the key or the command below opens the dialog once the game steps on.
  game.game.Platform().dialogs.QueueScript([&](HeadlessDialogDriver& d) {
    onScreenPage = d.PageShown(kScreen) && d.Selection(0, TabDialog::kTabs) == 2;
    d.Click(0, TabDialog::kOk);
  });
  win.Input({platform::WM_KEYUP, platform::VK_TAB, 0});
  game.Run(2);
  EXPECT_TRUE(onScreenPage);
  game.game.Platform().dialogs.QueueScript(
      [&](HeadlessDialogDriver& d) { onScreenPage = d.PageShown(kScreen); });
  win.PostMessage({platform::WM_COMMAND, resources::kCmdSettings, 0});
  game.Run(2);
  EXPECT_TRUE(onScreenPage);
  // The flag is still true from the second opening, so this count is what proves that the menu
  // command opened the dialog a third time.
  EXPECT_EQ(game.game.Platform().dialogs.Opened().size(), 3u);
}

// Auto mode turned on or off draws the page again; a list waiting in the window (kinds 1 and 2)
// stays on it, as the player must see what a click picks.
TEST(SettingsDialogAutoMode, AListWaitingInTheWindowStaysDrawnWhenAutoModeChanges) {
  // The two choices carry the values 1 and 2, and the picked one goes into variable 1, which the
  // end of the test reads.
  test::ScriptGame game({{0, std::string("MsgWindowShow\n> あ\nBeginChoiceList\nBeginChoice 1\n"
                                         "? はい\nBeginChoice 2\n? いいえ\nShowChoices $1 0\n") +
                                 kHalt}},
                        test::MessageWindowKeys());
  MainExecutive& e = game.Engine();
  // Steps until the list waits for a pick, with a limit of 100 so that a script that never gets
  // there fails instead of hanging.
  for (int i = 0; i < 100 && e.Mode() != ModeChoice; ++i)
    game.Run(1);
  ASSERT_EQ(e.Mode(), ModeChoice);
  game.Run(2);
  const std::vector<Rect>& items = e.textWin.Choices().choiceRegions.rects;
  ASSERT_EQ(items.size(), 2u);
  // The back buffer's bytes over the items.
  auto itemPixels = [&] {
    std::vector<std::uint8_t> bytes;
    // The buffer holds three bytes per pixel with the bottom row first, so screen row y is row
    // Height - 1 - y: in a buffer of 720 rows, y = 0 is row 719. The right and bottom edges of a
    // rectangle are left out.
    const CDraw& d = e.draw;
    for (const Rect& r : items)
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
          for (int c = 0; c < 3; ++c)
            bytes.push_back(d.Bits()[((d.Height() - 1 - y) * d.Width() + x) * 3 + c]);
    return bytes;
  };
  const std::vector<std::uint8_t> shown = itemPixels();
  // Some neighbouring bytes must differ. If the items' area were one flat value, the comparisons
  // below would also hold for a list that had vanished.
  ASSERT_NE(std::adjacent_find(shown.begin(), shown.end(), std::not_equal_to<>()), shown.end());
  // Auto mode starts off: the first click turns it on, the second off again.
  for (const int autoMode : {1, 0}) {
    SCOPED_TRACE(autoMode);
    game.game.Platform().dialogs.QueueScript([](HeadlessDialogDriver& d) {
      d.Click(kText, TextDialog::kAutoModeCheck);
      d.Click(0, TabDialog::kOk);
    });
    game.Dialogs().RunSettingsDialog();
    EXPECT_EQ(e.textWin.AutoAdvance().Flag(), autoMode);
    // Gives the redraw time to happen before the pixels are compared.
    game.Run(2);
    EXPECT_EQ(itemPixels(), shown);
    EXPECT_EQ(e.Mode(), ModeChoice);
  }
  // The click still picks the item under it.
  const Rect second = items[1];
  game.game.Platform().window.Input(
      {platform::WM_LBUTTONUP, 0,
       platform::MakeLParam((second.left + second.right) / 2, (second.top + second.bottom) / 2)});
  game.Run(2);
  EXPECT_EQ(e.GetVariable(1), 2);
}

}  // namespace
}  // namespace quill
