// The settings dialog as the engine runs it: the live values copied into the pages, the dialog,
// then every changed value applied in a fixed order (OK) or the previews undone (Cancel).
#include <algorithm>

#include "dialogs/dialog_strings.h"
#include "dialogs/key_help_dialog.h"
#include "dialogs/settings_sound.h"
#include "dialogs/tab_dialog.h"
#include "resources/menu130.h"
#include "script/main_executive.h"

namespace quill {
namespace {

constexpr int kSlowest = TextDialog::kSlowestTime;

// The volumes the previews may change, as they were before the dialog.
struct PreviewedVolumes {
  int bgm = 0;
  int bgVoice = 0;
  int bgVoiceSaved = 0;
  int voice = 0;
};

}  // namespace

void MainExecutive::ShowKeyHelpDialog() {
  ShowKeyHelp(platform_.messageBox);
}

void MainExecutive::RunSettingsDialog() {
  TabDialog& dlg = settingsDialog;
  CVolumeSet& v = dlg.volumePage;
  TextDialog& t = dlg.textPage;
  DrawDialog& d = dlg.drawPage;
  CTextWin& w = textWin;

  v.bgmLevel = sound.BgmVolume();
  v.voiceLevel = sound.VoiceVolume();
  v.effectLevel = sound.EffectVolume();
  v.bgVoiceLevel = sound.BgVoiceLevel();
  const PlayerSettings& s = playerSettings;
  v.voiceEnabled = s.VoiceSwitch();
  v.effectsEnabled = s.EffectSwitch();
  v.bgmEnabled = s.BgmSwitch();
  v.bgVoiceEnabled = sound.BgVoiceOn();
  v.skipVoiceOnPage = sound.SkipVoiceOnPage();
  v.duckOn = sound.DuckOn();
  v.sound = &sound;
  v.lzw = &lzw;

  t.speedPosition = kSlowest - w.savedTextSpeed;
  t.waitPosition = kSlowest - w.autoMode.WaitPerChar();
  t.autoMode = w.autoMode.Flag();
  t.skipUnread = fastForward.SkipUnread();
  t.fontNames = w.faceNames;
  // A font choice not made yet stands for the window's own default face, as the window takes
  // it: "ＭＳ ゴシック" where it is listed, else the first font.
  const auto gothic =
      std::find(w.faceNames.begin(), w.faceNames.end(), std::string(dialog_strings::kListFontFace));
  const int defaultFont =
      gothic == w.faceNames.end() ? 0 : static_cast<int>(gothic - w.faceNames.begin());
  for (int i = 0; i < 3; ++i)
    t.fontChoice[i] = w.textStyle[i] == -1 ? defaultFont : w.textStyle[i];
  t.textOptions[0] = w.antiAlias;
  t.textOptions[1] = w.shadow;
  t.textOptions[2] = w.outline;
  t.textOptions[3] = w.darken;
  t.textColour = w.textColour;
  t.edgeColour = w.edgeColour;
  t.customTextColours = w.customTextColours;
  t.customEdgeColours = w.customEdgeColours;
  t.noEffectsWhileSkipping = transitions.Settings().offWhileSkipping;

  d.rateIndex = s.RefreshRateIndex();
  d.scaling = s.ScaleBySoftware();
  d.transparency = w.transparency;
  d.refreshRates = s.RefreshRates();
  d.noEffectsWhileSkipping = transitions.Settings().off;
  d.carriedFlag = s.ConfirmExit();
  std::copy(s.DisplaySettings().begin(), s.DisplaySettings().end(), d.carriedValues);

  const PreviewedVolumes before{sound.BgmVolume(), sound.BgVoiceVolume(),
                                sound.BgVoiceSavedVolume(), sound.VoiceVolume()};
  dlg.DoModal(platform_.dialogs);

  if (dlg.result != TabDialog::kResultOk) {
    if (before.bgm != sound.BgmVolume()) {
      settings_sound::SetBgmVolume(sound, before.bgm);
      moviePlayer.SetVolume(before.bgm);
    }
    // The background voice's level was previewed into the buffer, or into the saved volume
    // while a voice lowered it: both go back.
    if (before.bgVoice != sound.BgVoiceVolume())
      settings_sound::SetBgVoiceVolume(sound, before.bgVoice);
    sound.SetBgVoiceSavedVolume(before.bgVoiceSaved);
    sound.SetVoiceVolume(before.voice);
    return;
  }
  ApplySettings(before.bgm);
  // The settings are kept at once: a crash or a kill must not take back what the player chose.
  SaveGlobalData();
}

void MainExecutive::ApplySettings(int bgmBefore) {
  TabDialog& dlg = settingsDialog;
  CVolumeSet& v = dlg.volumePage;
  TextDialog& t = dlg.textPage;
  DrawDialog& d = dlg.drawPage;
  CTextWin& w = textWin;

  // Compared with the level before the dialog: a preview already set the music's, and the
  // movies must follow it too.
  if (v.bgmLevel != bgmBefore || v.bgmLevel != sound.BgmVolume()) {
    settings_sound::SetBgmVolume(sound, v.bgmLevel);
    moviePlayer.SetVolume(sound.BgmVolume());
  }
  sound.SetVoiceVolume(v.voiceLevel);
  sound.SetEffectVolume(v.effectLevel);
  if (sound.BgVoiceLowered())
    sound.SetBgVoiceSavedVolume(v.bgVoiceLevel);
  else if (v.bgVoiceLevel != sound.BgVoiceVolume())
    settings_sound::SetBgVoiceVolume(sound, v.bgVoiceLevel);

  PlayerSettings& s = playerSettings;
  if (v.voiceEnabled != s.VoiceSwitch()) {
    s.SetVoiceSwitch(v.voiceEnabled);
    sound.SetVoiceEnabled(s.VoiceSwitch());
  }
  if (v.effectsEnabled != s.EffectSwitch()) {
    s.SetEffectSwitch(v.effectsEnabled);
    sound.SetEffectsEnabled(s.EffectSwitch());
  }
  if (v.bgmEnabled != s.BgmSwitch()) {
    s.SetBgmSwitch(v.bgmEnabled);
    sound.SetBgmEnabled(lzw, s.BgmSwitch());
  }
  // The switch itself stops the playing background voice, or starts the active one again.
  if (v.bgVoiceEnabled != sound.BgVoiceOn())
    sound.SetBgVoiceEnabled(lzw, v.bgVoiceEnabled);
  sound.SetDuckOn(v.duckOn);
  sound.SetSkipVoiceOnPage(v.skipVoiceOnPage);
  transitions.Settings().off = d.noEffectsWhileSkipping;
  s.SetConfirmExit(d.carriedFlag);
  const bool restart = s.ChooseDisplay(d.scaling, d.rateIndex);
  s.SetDisplaySettings(d.carriedValues);
  if (restart && window != nullptr)
    window->SendMessage({platform::WM_COMMAND, resources::kCmdFullScreen, 0});

  if (kSlowest - t.speedPosition != w.savedTextSpeed) {
    w.textSpeed = w.savedTextSpeed = kSlowest - t.speedPosition;
    w.instant = t.speedPosition == kSlowest ? 1 : 0;
  }
  if (kSlowest - t.waitPosition != w.autoMode.WaitPerChar())
    w.autoMode.SetWaitPerChar(kSlowest - t.waitPosition);
  if (t.autoMode != w.autoMode.Flag()) {
    w.autoMode.SetFlag(t.autoMode);
    UpdateCaption();
    if (w.shown != 0) {
      ShowMessageWindow(0);
      RedrawTextWindow();
    }
  }
  w.customTextColours = t.customTextColours;
  w.customEdgeColours = t.customEdgeColours;
  fastForward.SetSkipUnread(t.skipUnread);

  const int options[4] = {w.antiAlias, w.shadow, w.outline, w.darken};
  const bool fontChanged =
      !std::equal(std::begin(t.fontChoice), std::end(t.fontChoice), std::begin(w.textStyle));
  const bool optionsChanged =
      !std::equal(std::begin(t.textOptions), std::end(t.textOptions), std::begin(options));
  const bool coloursChanged = t.textColour != w.textColour || t.edgeColour != w.edgeColour;
  if (!fontChanged && !optionsChanged && !coloursChanged && d.transparency == w.transparency) {
    transitions.Settings().offWhileSkipping = t.noEffectsWhileSkipping;
    return;
  }
  if (fontChanged)
    w.ClearGlyphCaches();
  w.transparency = static_cast<std::uint8_t>(d.transparency);
  std::copy(std::begin(t.fontChoice), std::end(t.fontChoice), w.textStyle);
  w.antiAlias = t.textOptions[0];
  w.shadow = t.textOptions[1];
  w.outline = t.textOptions[2];
  w.darken = t.textOptions[3];
  if (coloursChanged) {
    w.textColour = t.textColour;
    w.edgeColour = t.edgeColour;
    w.BuildColorTables();
  }
  if (w.shown != 0 && mode != ModeChoice) {
    w.CreateFonts(w.fontSize);
    if (!w.PageText().empty()) {
      textWin.StopWaitIcon(draw, lzw, updateRects);
      draw.SetSpriteAlphaCut(w.transparency);
      draw.RedrawAll();
      updateRects.Push(draw.ScreenRect());
      RedrawTextWindow();
      textWin.StepWaitIcon(draw, lzw, frameMs, updateRects);
    }
    if (clickableMaps.MapOpen() != 0 && clickableMaps.ActiveMap() != nullptr) {
      clickableMaps.StageActiveMapShow(draw, lzw,
                                       {w.shown != 0, w.transparency, w.autoMode.Flag()});
      mode = ModeChoice;
    }
  }
  transitions.Settings().offWhileSkipping = t.noEffectsWhileSkipping;
}

}  // namespace quill
