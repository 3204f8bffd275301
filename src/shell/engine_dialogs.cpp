// The settings dialog as the engine runs it: the live values copied into the pages, the dialog,
// then every changed value applied in a fixed order (OK) or the previews undone (Cancel); the key
// help, and the full screen entered again.
#include <algorithm>

#include "dialogs/key_help_dialog.h"
#include "dialogs/tab_dialog.h"
#include "resources/menu130.h"
#include "shell/engine_dialogs.h"
#include "text/map_window.h"

namespace quill {
namespace {

constexpr int kSlowest = TextDialog::kSlowestTime;

}  // namespace

void EngineDialogs::ShowKeyHelpDialog() {
  ShowKeyHelp(e_.Platform().messageBox);
}

void EngineDialogs::RestartFullScreen() {
  if (!e_.playerSettings.LeaveFullScreenForRestart())
    return;
  // Sent, so the switch has run when this returns.
  e_.Platform().window.SendMessage({platform::WM_COMMAND, resources::kCmdFullScreen, 0});
}

void EngineDialogs::RunSettingsDialog() {
  TabDialog& dlg = settingsDialog_;
  CVolumeSet& v = dlg.volumePage;
  TextDialog& t = dlg.textPage;
  DrawDialog& d = dlg.drawPage;
  CTextWin& w = e_.textWin;

  v.bgmLevel = e_.sound.BgmVolume();
  v.voiceLevel = e_.sound.VoiceVolume();
  v.effectLevel = e_.sound.EffectVolume();
  v.bgVoiceLevel = e_.sound.BgVoiceLevel();
  const PlayerSettings& s = e_.playerSettings;
  v.voiceEnabled = s.VoiceSwitch();
  v.effectsEnabled = s.EffectSwitch();
  v.bgmEnabled = s.BgmSwitch();
  v.bgVoiceEnabled = e_.sound.BgVoiceOn();
  v.skipVoiceOnPage = e_.sound.SkipVoiceOnPage();
  v.duckOn = e_.sound.DuckOn();
  v.sound = &e_.sound;
  v.lzw = &e_.lzw;

  t.speedPosition = kSlowest - w.Speed().chosenMs;
  t.waitPosition = kSlowest - w.AutoAdvance().WaitPerChar();
  t.autoMode = w.AutoAdvance().Flag();
  t.skipUnread = e_.fastForward.SkipUnread();
  t.fontNames = w.FaceNames();
  // A font choice not made yet stands for the window's own default face, as the window takes it.
  const int defaultFont = w.DefaultFontIndex();
  for (int i = 0; i < 3; ++i)
    t.fontChoice[i] = w.TextStyle()[i] == -1 ? defaultFont : w.TextStyle()[i];
  const TextOptions& o = w.Options();
  t.textOptions[0] = o.antiAlias;
  t.textOptions[1] = o.shadow;
  t.textOptions[2] = o.outline;
  t.textOptions[3] = o.darken;
  t.textColour = o.textColour;
  t.edgeColour = o.edgeColour;
  t.customTextColours = o.customTextColours;
  t.customEdgeColours = o.customEdgeColours;
  t.noEffectsWhileSkipping = e_.transitions.Settings().offWhileSkipping;

  d.rateIndex = s.RefreshRateIndex();
  d.scaling = s.ScaleBySoftware();
  d.transparency = o.transparency;
  d.refreshRates = s.RefreshRates();
  d.noEffectsWhileSkipping = e_.transitions.Settings().off;
  d.carriedFlag = s.ConfirmExit();
  std::copy(s.DisplaySettings().begin(), s.DisplaySettings().end(), d.carriedValues);

  const Sound::PreviewedLevels before = e_.sound.MarkPreviewedLevels();
  dlg.DoModal(e_.Platform().dialogs);

  if (dlg.result != TabDialog::kResultOk) {
    if (e_.sound.PutBackPreviewedLevels(before))
      e_.moviePlayer.SetVolume(before.bgm);
    return;
  }
  ApplySettings(before.bgm);
  // The settings are kept at once: a crash or a kill must not take back what the player chose.
  e_.SaveGlobalData();
}

void EngineDialogs::ApplySettings(int bgmBefore) {
  TabDialog& dlg = settingsDialog_;
  CVolumeSet& v = dlg.volumePage;
  TextDialog& t = dlg.textPage;
  DrawDialog& d = dlg.drawPage;
  CTextWin& w = e_.textWin;

  // Compared with the level before the dialog: a preview already set the music's, and the
  // movies must follow it too.
  if (v.bgmLevel != bgmBefore || v.bgmLevel != e_.sound.BgmVolume()) {
    e_.sound.SetBgmLevel(v.bgmLevel);
    e_.moviePlayer.SetVolume(e_.sound.BgmVolume());
  }
  e_.sound.SetVoiceVolume(v.voiceLevel);
  e_.sound.SetEffectVolume(v.effectLevel);
  e_.sound.SetBgVoiceLevel(v.bgVoiceLevel);

  PlayerSettings& s = e_.playerSettings;
  if (v.voiceEnabled != s.VoiceSwitch()) {
    s.SetVoiceSwitch(v.voiceEnabled);
    e_.sound.SetVoiceEnabled(s.VoiceSwitch());
  }
  if (v.effectsEnabled != s.EffectSwitch()) {
    s.SetEffectSwitch(v.effectsEnabled);
    e_.sound.SetEffectsEnabled(s.EffectSwitch());
  }
  if (v.bgmEnabled != s.BgmSwitch()) {
    s.SetBgmSwitch(v.bgmEnabled);
    e_.sound.SetBgmEnabled(e_.lzw, s.BgmSwitch());
  }
  // The switch itself stops the playing background voice, or starts the active one again.
  if (v.bgVoiceEnabled != e_.sound.BgVoiceOn())
    e_.sound.SetBgVoiceEnabled(e_.lzw, v.bgVoiceEnabled);
  e_.sound.SetDuckOn(v.duckOn);
  e_.sound.SetSkipVoiceOnPage(v.skipVoiceOnPage);
  e_.transitions.Settings().off = d.noEffectsWhileSkipping;
  s.SetConfirmExit(d.carriedFlag);
  const bool restart = s.ChooseDisplay(d.scaling, d.rateIndex);
  s.SetDisplaySettings(d.carriedValues);
  if (restart && e_.MainWindow() != nullptr)
    e_.MainWindow()->SendMessage({platform::WM_COMMAND, resources::kCmdFullScreen, 0});

  if (kSlowest - t.speedPosition != w.Speed().chosenMs)
    w.ChooseTextSpeed(kSlowest - t.speedPosition);
  if (kSlowest - t.waitPosition != w.AutoAdvance().WaitPerChar())
    w.AutoAdvance().SetWaitPerChar(kSlowest - t.waitPosition);
  if (t.autoMode != w.AutoAdvance().Flag()) {
    w.AutoAdvance().SetFlag(t.autoMode);
    e_.pageFlow.UpdateCaption(e_.MainWindow(), e_.caption.Text());
    if (w.Shown()) {
      e_.textScreen.Show();
      e_.textScreen.RedrawPage();
      e_.textScreen.RedrawListInWindow(e_.choiceList);
    }
  }
  e_.fastForward.SetSkipUnread(t.skipUnread);

  TextOptions chosen;
  chosen.antiAlias = t.textOptions[0];
  chosen.shadow = t.textOptions[1];
  chosen.outline = t.textOptions[2];
  chosen.darken = t.textOptions[3];
  chosen.transparency = static_cast<std::uint8_t>(d.transparency);
  chosen.textColour = t.textColour;
  chosen.edgeColour = t.edgeColour;
  chosen.customTextColours = t.customTextColours;
  chosen.customEdgeColours = t.customEdgeColours;
  const bool transparencyChanged = chosen.transparency != w.Transparency();
  if (!w.ChooseOptions(chosen, t.fontChoice)) {
    e_.transitions.Settings().offWhileSkipping = t.noEffectsWhileSkipping;
    return;
  }
  if (w.Shown() && e_.Mode() != ModeChoice) {
    w.RemakeFonts();
    if (!w.PageText().empty()) {
      e_.textWin.StopWaitIcon(e_.draw, e_.lzw, e_.updateRects);
      RedrawAtWindowTransparency();
      e_.textWin.StepWaitIcon(e_.draw, e_.lzw, e_.FrameMs(), e_.updateRects);
    }
    if (e_.clickableMaps.MapOpen() != 0 && e_.clickableMaps.ActiveMap() != nullptr) {
      e_.clickableMaps.StageActiveMapShow(e_.draw, e_.lzw, MapWindowOf(w));
      e_.SetMode(ModeChoice);
    }
  } else if (transparencyChanged) {
    ShowTransparencyOverOpenMap();
  }
  e_.transitions.Settings().offWhileSkipping = t.noEffectsWhileSkipping;
}

void EngineDialogs::ShowTransparencyOverOpenMap() {
  CTextWin& w = e_.textWin;
  // A choice list waits in the same mode, and drawing the page again would take its items off.
  if (!w.Shown() || e_.choiceList.IsOpen() ||
      !e_.clickableMaps.TakeWindowTransparency(MapWindowOf(w)))
    return;
  RedrawAtWindowTransparency();
}

void EngineDialogs::RedrawAtWindowTransparency() {
  e_.draw.SetSpriteAlphaCut(e_.textWin.Transparency());
  e_.draw.RedrawAll();
  e_.updateRects.Push(e_.draw.ScreenRect());
  e_.textScreen.RedrawPage();
}

}  // namespace quill
