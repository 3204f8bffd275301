// The three pages of the settings dialog: their values (copied in from the live settings before
// each opening and kept between openings), their templates, and what their controls do.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "save/player_settings.h"

namespace quill {

class LZW;
class Sound;

// Text page (template 159).
class TextDialog {
 public:
  static constexpr int kPage = 1;
  static constexpr int kSpeedBar = 1009;
  static constexpr int kWaitBar = 1010;
  static constexpr int kSpeedLabel = 1039;
  static constexpr int kWaitLabel = 1040;
  static constexpr int kAutoModeCheck = 1013;
  static constexpr int kSkipUnreadCheck = 1014;
  static constexpr int kSlowestTime = kSlowestTextMs;

  static platform::DialogPage Template();
  void InitControls(platform::DialogHost& host) const;
  void UpdateLabels(platform::DialogHost& host) const;
  void OnCommand(int id);
  // The index of the font "ＭＳ ゴシック" in the font-name list; the last match wins.
  void OnInitDialog();

  int speedPosition = 0;
  int waitPosition = 0;
  int autoMode = 0;
  int skipUnread = 0;
  // Carried through unchanged: no control shows them.
  int fontChoice[3] = {1, 1, 1};
  int textOptions[4] = {0, 0, 0, 0};
  std::uint32_t textColour = 0;
  std::uint32_t edgeColour = 0;
  std::array<std::uint32_t, 16> customTextColours{};
  std::array<std::uint32_t, 16> customEdgeColours{};
  std::uint32_t defaultTextColour = 0;
  std::uint32_t defaultEdgeColour = 0;
  std::vector<std::string> fontNames;
  int gothicIndex = -1;
  int noEffectsWhileSkipping = 0;
};

// Sound page (template 155): volumes as trackbar positions of volume + 5000.
class CVolumeSet {
 public:
  static constexpr int kPage = 2;
  static constexpr int kBgmBar = 1009;
  static constexpr int kEffectBar = 1010;
  static constexpr int kVoiceBar = 1011;
  static constexpr int kBgVoiceBar = 1057;
  static constexpr int kBgmCheck = 1013;
  static constexpr int kEffectCheck = 1014;
  static constexpr int kVoiceCheck = 1015;
  static constexpr int kSkipVoiceCheck = 1025;
  static constexpr int kDuckCheck = 1038;
  static constexpr int kBgVoiceCheck = 1044;
  static constexpr int kPositionOffset = 5000;

  static platform::DialogPage Template();
  void InitControls(platform::DialogHost& host) const;
  void OnCommand(int id);
  // The live preview at the end of a drag (src/dialogs/volume_preview.cpp).
  void OnSliderChanged(platform::DialogHost& host, int id);

  int bgmLevel = 0;
  int voiceLevel = 0;
  int effectLevel = 0;
  int bgVoiceLevel = 0;
  int voiceEnabled = 1;
  int effectsEnabled = 1;
  int bgmEnabled = 1;
  int bgVoiceEnabled = 1;
  int skipVoiceOnPage = 0;
  int duckOn = 1;
  Sound* sound = nullptr;
  LZW* lzw = nullptr;
};

// Screen page (template 169).
class DrawDialog {
 public:
  static constexpr int kPage = 3;
  static constexpr int kRateCombo = 1027;
  static constexpr int kTransparencyBar = 1009;
  static constexpr int kPercentLabel = 1039;
  static constexpr int kHardwareRadio = 1082;
  static constexpr int kSoftwareRadio = 1083;

  static platform::DialogPage Template();
  void DoDataExchange(platform::DialogHost& host) const;
  void UpdatePercentLabel(platform::DialogHost& host) const;
  void OnCommand(platform::DialogHost& host, int id);
  // "%d ％" of a transparency byte: 100 at 255, else the whole part of pos / 255 × 100.
  static int Percent(int position);

  int scaling = 1;
  int rateIndex = 0;
  int transparency = 0;
  std::vector<int> refreshRates;
  // Carried through unchanged.
  int noEffectsWhileSkipping = 0;
  int carriedFlag = 0;
  int carriedValues[3] = {0, 0, 0};
};

}  // namespace quill
