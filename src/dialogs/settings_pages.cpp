/*
 * Builds the three settings pages as control templates, fills the controls from the values the
 * pages hold, and takes changes back. Check boxes, radio buttons and the rate list change those
 * values at once through OnCommand; trackbar positions are only read here, to refresh the labels
 * beside them. Control ids repeat between pages (1009 is a trackbar on all three), so each host
 * call passes the page's number along with the id.
 */
#include "dialogs/settings_pages.h"

#include <cstdio>

#include "dialogs/dialog_strings.h"

namespace quill {

using platform::ControlKind;
using platform::DialogHost;
using platform::DialogPage;
namespace s = dialog_strings;

namespace {

// The format must take exactly one int. Text beyond 31 bytes is cut off, as snprintf keeps the
// last byte for the terminator.
std::string Format(const char* format, int value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

// Labels that no code addresses share the id -1. A rectangle's numbers are left, top, right and
// bottom, so the speed bar runs from x 8 to 214.
DialogPage TextDialog::Template() {
  DialogPage p;
  p.controls = {
      {ControlKind::kStatic, -1, s::kTextSpeedLabel, {8, 4, 150, 14}},
      {ControlKind::kStatic, -1, s::kFastest, {8, 18, 40, 28}},
      {ControlKind::kStatic, -1, s::kSlowest, {186, 18, 214, 28}},
      {ControlKind::kTrackbar, kSpeedBar, "", {8, 30, 214, 44}},
      {ControlKind::kEdit, kSpeedLabel, "", {220, 31, 270, 43}},
      // The auto-mode switch heads the slider of its wait per character, which has no text
      // of its own.
      {ControlKind::kCheckBox, kAutoModeCheck, s::kAutoModeCheck, {8, 50, 160, 62}},
      {ControlKind::kTrackbar, kWaitBar, "", {8, 66, 214, 80}},
      {ControlKind::kEdit, kWaitLabel, "", {220, 67, 270, 79}},
      {ControlKind::kCheckBox, kSkipUnreadCheck, s::kSkipReadCheck, {8, 92, 200, 104}},
  };
  return p;
}

// Ranges are set before positions so that each position falls within its bar's final range. The
// labels come last, because UpdateLabels reads the positions back from the bars.
void TextDialog::InitControls(DialogHost& host) const {
  host.SetTrackbarRange(kPage, kSpeedBar, 0, kSlowestTime);
  host.SetTrackbarRange(kPage, kWaitBar, 0, kSlowestTime);
  host.SetTrackbarPos(kPage, kSpeedBar, speedPosition);
  host.SetTrackbarPos(kPage, kWaitBar, waitPosition);
  host.SetCheck(kPage, kAutoModeCheck, autoMode != 0);
  // The check reads "only pages already read are skipped".
  host.SetCheck(kPage, kSkipUnreadCheck, 1 - skipUnread != 0);
  UpdateLabels(host);
}

// Each label counts back from kSlowestTime: position 0 reads as kSlowestTime, the far end as 0.
// The bars themselves are read, since speedPosition and waitPosition do not follow a drag.
void TextDialog::UpdateLabels(DialogHost& host) const {
  host.SetText(kPage, kSpeedLabel,
               Format(s::kSpeedLabelFormat, kSlowestTime - host.TrackbarPos(kPage, kSpeedBar)));
  host.SetText(kPage, kWaitLabel,
               Format(s::kWaitLabelFormat, kSlowestTime - host.TrackbarPos(kPage, kWaitBar)));
}

// Each click flips the stored value, any nonzero one becoming 0. The skip box shows the opposite
// of skipUnread: it is ticked at 0, so the click that clears it must make the value 1.
void TextDialog::OnCommand(int id) {
  if (id == kAutoModeCheck)
    autoMode = autoMode == 0 ? 1 : 0;
  else if (id == kSkipUnreadCheck)
    skipUnread = skipUnread == 0 ? 1 : 0;
}

// Without a match gothicIndex keeps its former value: -1 at first, or the index found at an
// earlier opening.
void TextDialog::OnInitDialog() {
  for (std::size_t i = 0; i < fontNames.size(); ++i)
    if (fontNames[i] == s::kListFontFace)
      gothicIndex = static_cast<int>(i);
}

// Four rows, 18 units apart, each pair a volume bar with its on/off check; the two checks below
// them have no bar.
DialogPage CVolumeSet::Template() {
  DialogPage p;
  p.controls = {
      {ControlKind::kStatic, -1, s::kVolumeLabel, {8, 4, 150, 14}},
      {ControlKind::kStatic, -1, s::kQuiet, {8, 16, 30, 26}},
      {ControlKind::kStatic, -1, s::kLoud, {150, 16, 166, 26}},
      {ControlKind::kTrackbar, kVoiceBar, "", {8, 28, 166, 42}},
      {ControlKind::kCheckBox, kVoiceCheck, s::kVoiceCheck, {172, 29, 260, 41}},
      {ControlKind::kTrackbar, kEffectBar, "", {8, 46, 166, 60}},
      {ControlKind::kCheckBox, kEffectCheck, s::kEffectsCheck, {172, 47, 260, 59}},
      {ControlKind::kTrackbar, kBgmBar, "", {8, 64, 166, 78}},
      {ControlKind::kCheckBox, kBgmCheck, s::kBgmCheck, {172, 65, 260, 77}},
      {ControlKind::kTrackbar, kBgVoiceBar, "", {8, 82, 166, 96}},
      {ControlKind::kCheckBox, kBgVoiceCheck, s::kBgVoiceCheck, {172, 83, 260, 95}},
      {ControlKind::kCheckBox, kSkipVoiceCheck, s::kSkipVoiceCheck, {8, 104, 240, 116}},
      {ControlKind::kCheckBox, kDuckCheck, s::kDuckCheck, {8, 120, 260, 132}},
  };
  return p;
}

void CVolumeSet::InitControls(DialogHost& host) const {
  const struct {
    int id, level;
  } bars[] = {{kBgmBar, bgmLevel},
              {kEffectBar, effectLevel},
              {kVoiceBar, voiceLevel},
              {kBgVoiceBar, bgVoiceLevel}};
  // Bars start at 0 while levels run from -5000 to 0, so a level of -1800 is shown at position
  // 3200.
  for (const auto& b : bars) {
    host.SetTrackbarRange(kPage, b.id, 0, kPositionOffset);
    host.SetTrackbarPos(kPage, b.id, b.level + kPositionOffset);
  }
  host.SetCheck(kPage, kVoiceCheck, voiceEnabled != 0);
  host.SetCheck(kPage, kEffectCheck, effectsEnabled != 0);
  host.SetCheck(kPage, kBgmCheck, bgmEnabled != 0);
  host.SetCheck(kPage, kBgVoiceCheck, bgVoiceEnabled != 0);
  host.SetCheck(kPage, kSkipVoiceCheck, skipVoiceOnPage != 0);
  host.SetCheck(kPage, kDuckCheck, duckOn != 0);
}

// Picks the flag that belongs to the check box, then flips it; an id that is none of the six
// leaves everything as it was.
void CVolumeSet::OnCommand(int id) {
  int* value = id == kBgmCheck         ? &bgmEnabled
               : id == kEffectCheck    ? &effectsEnabled
               : id == kVoiceCheck     ? &voiceEnabled
               : id == kSkipVoiceCheck ? &skipVoiceOnPage
               : id == kDuckCheck      ? &duckOn
               : id == kBgVoiceCheck   ? &bgVoiceEnabled
                                       : nullptr;
  if (value != nullptr)
    *value = *value == 0 ? 1 : 0;
}

DialogPage DrawDialog::Template() {
  DialogPage p;
  p.controls = {
      {ControlKind::kStatic, -1, s::kFullScreenLabel, {8, 4, 150, 14}},
      {ControlKind::kRadioButton, kSoftwareRadio, s::kSoftwareRadio, {16, 18, 160, 30}},
      {ControlKind::kRadioButton, kHardwareRadio, s::kHardwareRadio, {16, 34, 160, 46}},
      {ControlKind::kStatic, -1, s::kRefreshRateLabel, {16, 52, 124, 62}},
      {ControlKind::kDropList, kRateCombo, "", {128, 50, 228, 62}},
      {ControlKind::kStatic, -1, s::kTransparencyLabel, {8, 74, 200, 84}},
      {ControlKind::kStatic, -1, s::kOpaque, {8, 88, 40, 98}},
      {ControlKind::kStatic, -1, s::kClear, {150, 88, 176, 98}},
      {ControlKind::kTrackbar, kTransparencyBar, "", {8, 100, 176, 114}},
      {ControlKind::kEdit, kPercentLabel, "", {182, 101, 230, 113}},
  };
  return p;
}

// The rate list is emptied before it is filled, so that rateIndex counts from the default entry
// and not from leftover items.
void DrawDialog::DoDataExchange(DialogHost& host) const {
  host.ClearItems(kPage, kRateCombo);
  host.AddItem(kPage, kRateCombo, s::kDefaultRate);
  if (refreshRates.empty())
    host.AddItem(kPage, kRateCombo, s::kSingleRate);
  // The rates follow the default entry, so rate i sits at list index i + 1: with rates 60 and 75,
  // index 2 selects 75.
  for (const int rate : refreshRates)
    host.AddItem(kPage, kRateCombo, Format(s::kRateFormat, rate));
  host.SetSelection(kPage, kRateCombo, rateIndex);
  host.SetTrackbarRange(kPage, kTransparencyBar, 0, 255);
  host.SetTrackbarPos(kPage, kTransparencyBar, transparency);
  UpdatePercentLabel(host);
  // Any scaling other than 1 ticks the hardware button, so exactly one of the two is ticked.
  host.SetCheck(kPage, kSoftwareRadio, scaling == 1);
  host.SetCheck(kPage, kHardwareRadio, scaling != 1);
}

// Integer division drops the fraction: 128 gives 12800 / 255 = 50, and 254 gives 99, so only 255
// reads as 100.
int DrawDialog::Percent(int position) {
  return position == 255 ? 100 : position * 100 / 255;
}

void DrawDialog::UpdatePercentLabel(DialogHost& host) const {
  host.SetText(kPage, kPercentLabel,
               Format(s::kPercentFormat, Percent(host.TrackbarPos(kPage, kTransparencyBar))));
}

// rateIndex is the place in the list, default entry included, not the rate itself.
void DrawDialog::OnCommand(DialogHost& host, int id) {
  if (id == kHardwareRadio)
    scaling = 0;
  else if (id == kSoftwareRadio)
    scaling = 1;
  else if (id == kRateCombo)
    rateIndex = host.Selection(kPage, kRateCombo);
}

}  // namespace quill
