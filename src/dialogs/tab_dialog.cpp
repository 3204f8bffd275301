/*
 * Runs the settings dialog: one template joins the tab control and the two buttons (page 0) with
 * the three settings pages, and each notification is routed to the page it names. Opening copies
 * the pages' values into the controls. Check boxes, radio buttons and the rate list write back as
 * they are used, while OK collects all trackbar positions together. Both buttons remember the open
 * tab and end the dialog.
 */
#include "dialogs/tab_dialog.h"

#include "dialogs/dialog_strings.h"

namespace quill {

using platform::ControlKind;
using platform::DialogEvent;
using platform::DialogHost;
namespace s = dialog_strings;

namespace {

// The page of each tab, in tab order.
constexpr int kTabPages[] = {TextDialog::kPage, CVolumeSet::kPage, DrawDialog::kPage};
// Where the pages sit in the dialog: inside the tab control's frame.
constexpr int kPageX = 13;
constexpr int kPageY = 27;

}  // namespace

platform::DialogTemplate TabDialog::Template() {
  platform::DialogTemplate t;
  t.captionSjis = s::kSettingsCaption;
  t.width = 300;
  t.height = 196;
  platform::DialogPage own;
  own.controls = {
      {ControlKind::kTabs, kTabs, "", {6, 6, 294, 172}},
      {ControlKind::kButton, kOk, s::kOkButton, {170, 178, 230, 192}},
      {ControlKind::kButton, kCancel, s::kCancelButton, {234, 178, 294, 192}},
  };
  // The pages are added in the order of their kPage numbers, 1 to 3, behind the dialog's own page
  // 0.
  t.pages.push_back(own);
  t.pages.push_back(TextDialog::Template());
  t.pages.push_back(CVolumeSet::Template());
  t.pages.push_back(DrawDialog::Template());
  for (std::size_t p = 1; p < t.pages.size(); ++p) {
    t.pages[p].x = kPageX;
    t.pages[p].y = kPageY;
  }
  return t;
}

// Clearing result first keeps an earlier run's answer from being taken for this one's; it stays 0
// unless OK or Cancel is pressed.
void TabDialog::DoModal(platform::DialogService& dialogs) {
  result = 0;
  dialogs.RunModal(Template(), *this);
}

void TabDialog::OnInitDialog(DialogHost& host) {
  host.ClearItems(0, kTabs);
  host.AddItem(0, kTabs, s::kTabText);
  host.AddItem(0, kTabs, s::kTabSound);
  host.AddItem(0, kTabs, s::kTabScreen);
  textPage.InitControls(host);
  textPage.OnInitDialog();
  volumePage.InitControls(host);
  drawPage.DoDataExchange(host);
  // Only the remembered tab's page is shown, and the tab control is then set to match it.
  for (int t = 0; t < 3; ++t)
    host.ShowPage(kTabPages[t], t == currentTab);
  host.SetSelection(0, kTabs, currentTab);
}

// A selection outside 0 to 2 leaves the shown page alone. currentTab is not touched here;
// OnCommand stores it when the dialog closes.
void TabDialog::OnSelchangeTab(DialogHost& host) {
  const int t = host.Selection(0, kTabs);
  if (t < 0 || t > 2)
    return;
  for (int i = 0; i < 3; ++i)
    host.ShowPage(kTabPages[i], i == t);
}

// Sound positions are turned back into levels by taking off the offset: 3200 becomes -1800. Cancel
// skips this reading, and other ids return before the dialog is ended.
void TabDialog::OnCommand(DialogHost& host, int id) {
  if (id == kOk) {
    volumePage.bgmLevel =
        host.TrackbarPos(CVolumeSet::kPage, CVolumeSet::kBgmBar) - CVolumeSet::kPositionOffset;
    volumePage.voiceLevel =
        host.TrackbarPos(CVolumeSet::kPage, CVolumeSet::kVoiceBar) - CVolumeSet::kPositionOffset;
    volumePage.effectLevel =
        host.TrackbarPos(CVolumeSet::kPage, CVolumeSet::kEffectBar) - CVolumeSet::kPositionOffset;
    volumePage.bgVoiceLevel =
        host.TrackbarPos(CVolumeSet::kPage, CVolumeSet::kBgVoiceBar) - CVolumeSet::kPositionOffset;
    textPage.speedPosition = host.TrackbarPos(TextDialog::kPage, TextDialog::kSpeedBar);
    textPage.waitPosition = host.TrackbarPos(TextDialog::kPage, TextDialog::kWaitBar);
    drawPage.transparency = host.TrackbarPos(DrawDialog::kPage, DrawDialog::kTransparencyBar);
    result = kResultOk;
  } else if (id == kCancel) {
    result = kResultCancel;
  } else {
    return;
  }
  const int t = host.Selection(0, kTabs);
  if (t >= 0)
    currentTab = t;
  host.EndDialog(result);
}

// The page must be checked before the id, as ids repeat: 1013 is the auto-mode check on the text
// page and the music check on the sound page.
void TabDialog::OnNotify(DialogHost& host, const platform::DialogNotification& n) {
  switch (n.page) {
    case 0:
      if (n.event == DialogEvent::kSelChange && n.id == kTabs)
        OnSelchangeTab(host);
      else if (n.event == DialogEvent::kCommand)
        OnCommand(host, n.id);
      break;
    case TextDialog::kPage:
      if (n.event == DialogEvent::kCommand)
        textPage.OnCommand(n.id);
      else if (n.event == DialogEvent::kTrackbarMove || n.event == DialogEvent::kTrackbarEnd)
        textPage.UpdateLabels(host);
      break;
    // Only the end of a drag is passed on, so the preview does not run at every movement.
    case CVolumeSet::kPage:
      if (n.event == DialogEvent::kCommand)
        volumePage.OnCommand(n.id);
      else if (n.event == DialogEvent::kTrackbarEnd)
        volumePage.OnSliderChanged(host, n.id);
      break;
    case DrawDialog::kPage:
      if (n.event == DialogEvent::kCommand || n.event == DialogEvent::kSelChange)
        drawPage.OnCommand(host, n.id);
      else if (n.event == DialogEvent::kTrackbarMove || n.event == DialogEvent::kTrackbarEnd)
        drawPage.UpdatePercentLabel(host);
      break;
    default:
      break;
  }
}

}  // namespace quill
