// The player's settings that the settings dialog shows and the global save keeps, with their
// defaults and the ranges of the controls that set them.
#pragma once

#include <array>
#include <span>
#include <vector>

namespace quill {

class CTextWin;
class LZW;
class Sound;

// The slowest text time the settings' trackbars give, in milliseconds per character.
inline constexpr int kSlowestTextMs = 250;

class PlayerSettings {
 public:
  using TextStyle = std::array<int, 3>;
  using DisplayValues = std::array<int, 3>;

  // Full screen asked for (1) or the window (0).
  int FullScreen() const { return fullScreen_; }
  void SetFullScreen(int on) { fullScreen_ = Switch(on); }
  // Full screen by scaling the game picture (1) or by a display mode of the game size (0).
  int ScaleBySoftware() const { return scaleBySoftware_; }
  void SetScaleBySoftware(int on) { scaleBySoftware_ = Switch(on); }
  // The refresh rate of a display mode: 0 the mode's own, k the k-th of RefreshRates.
  int RefreshRateIndex() const { return refreshRateIndex_; }
  void SetRefreshRateIndex(int index) { refreshRateIndex_ = index; }
  const std::vector<int>& RefreshRates() const { return refreshRates_; }
  void SetRefreshRates(std::vector<int> rates) { refreshRates_ = std::move(rates); }
  // 1 while full screen is left only to be entered again with a changed kind or rate.
  int RefreshRestart() const { return refreshRestart_; }
  void SetRefreshRestart(int on) { refreshRestart_ = Switch(on); }
  // Marks full screen left to be entered again (refreshRestart): false, with nothing changed,
  // when full screen is not asked for.
  bool LeaveFullScreenForRestart();
  // Stores the screen page's choice of kind and rate; true (full screen then left for the
  // restart) when full screen is on and must be entered again with it.
  bool ChooseDisplay(int scaling, int rateIndex);

  // The menu id of the text speed; 0 until one is chosen, when the start-up puts its default.
  int TextSpeedMenuId() const { return textSpeedMenuId_; }
  void SetTextSpeedMenuId(int id) { textSpeedMenuId_ = id; }
  void DefaultTextSpeedMenuId(int id);

  int VoiceSwitch() const { return voiceSwitch_; }
  void SetVoiceSwitch(int on) { voiceSwitch_ = Switch(on); }
  int EffectSwitch() const { return effectSwitch_; }
  void SetEffectSwitch(int on) { effectSwitch_ = Switch(on); }
  int BgmSwitch() const { return bgmSwitch_; }
  void SetBgmSwitch(int on) { bgmSwitch_ = Switch(on); }
  // Ask before the game is closed.
  int ConfirmExit() const { return confirmExit_; }
  void SetConfirmExit(int on) { confirmExit_ = Switch(on); }

  // The message window's three font choices as last taken from it (-1: the window's default).
  const TextStyle& TextStyleSetting() const { return textStyleSetting_; }
  void SetTextStyleSetting(std::span<const int, 3> style);
  bool SameTextStyle(std::span<const int, 3> style) const;
  void SetTextStyleValue(int value) { textStyleSetting_[0] = value; }
  // Three values of the screen page that no control shows, carried through the dialog.
  const DisplayValues& DisplaySettings() const { return displaySettings_; }
  void SetDisplaySettings(std::span<const int, 3> values);

  // The settings just read from the global save put to work: a chosen text speed in the message
  // window, and the three sound switches.
  void ApplyTo(CTextWin& textWin, Sound& sound, LZW& lzw) const;

 private:
  static int Switch(int on);

  TextStyle textStyleSetting_{0, 0, 0};
  DisplayValues displaySettings_{0, 0, 0};
  int fullScreen_ = 0;
  int scaleBySoftware_ = 1;
  int textSpeedMenuId_ = 0;
  int voiceSwitch_ = 1;
  int effectSwitch_ = 1;
  int bgmSwitch_ = 1;
  int confirmExit_ = 1;
  int refreshRateIndex_ = 0;
  int refreshRestart_ = 0;
  std::vector<int> refreshRates_;
};

}  // namespace quill
