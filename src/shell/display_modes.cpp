// Entering full screen: by switching the display to a mode of at least the game's size, with the
// picture unscaled in its middle, or on the desktop's own mode with the picture scaled to fit.
#include <algorithm>
#include <cmath>

#include "resources/engine_strings.h"
#include "shell/display_geometry.h"
#include "shell/quill_app.h"

namespace quill {
namespace {

using platform::DisplayMode;

// No mode is larger than this; the search for the smallest mode starts from it.
constexpr int kNoModeSize = 10000;

// The rate refreshRateIndex asks for: 0 keeps the mode's own; k picks the k-th listed rate, or
// 60 Hz, the one choice the settings offer while the list is empty. An index the list does not
// reach (settings saved on another display) keeps the mode's own rate.
int ChosenRefreshRate(const DisplayMode& mode, int index, const std::vector<int>& rates) {
  if (index <= 0)
    return mode.refreshRate;
  if (rates.empty())
    return index == 1 ? 60 : mode.refreshRate;
  if (static_cast<std::size_t>(index) > rates.size())
    return mode.refreshRate;
  return rates[static_cast<std::size_t>(index) - 1];
}

}  // namespace

int CQuillApp::FindDisplayMode(int bitsPerPixel, int* height, int* width) {
  const platform::Display& display = platform_.display;
  const int gameWidth = engine_.draw.Width();
  const int gameHeight = engine_.draw.Height();
  int found = -1;
  int bestWidth = kNoModeSize;
  int bestHeight = kNoModeSize;
  DisplayMode m;
  // A mode exactly as wide as the game, as little taller as there is; of equal ones the last.
  for (int i = 0; display.EnumMode(i, m); ++i) {
    if (m.bitsPerPixel == bitsPerPixel && m.width == gameWidth && m.height >= gameHeight &&
        m.height <= bestHeight) {
      found = i;
      bestWidth = m.width;
      bestHeight = m.height;
    }
  }
  // Else the smallest mode that holds the game.
  if (found == -1) {
    for (int i = 0; display.EnumMode(i, m); ++i) {
      if (m.bitsPerPixel == bitsPerPixel && m.width >= gameWidth && m.height >= gameHeight &&
          m.width <= bestWidth && m.height <= bestHeight) {
        found = i;
        bestWidth = m.width;
        bestHeight = m.height;
      }
    }
  }
  if (height != nullptr && width != nullptr) {
    *height = bestHeight;
    *width = bestWidth;
  }
  return found;
}

int CQuillApp::EnterModeFullScreen(int bitsPerPixel) {
  // Settings changed in full screen: the full screen in effect is left first.
  ReturnToWindow();
  const int index = FindDisplayMode(bitsPerPixel, nullptr, nullptr);
  DisplayMode mode;
  if (index == -1 || !platform_.display.EnumMode(index, mode))
    return 0;
  const platform::Rect windowRect = platform_.window.WindowRect();

  // A rate the display refuses falls back to the mode's own; a refused mode leaves the window.
  DisplayMode wanted = mode;
  wanted.refreshRate = ChosenRefreshRate(mode, engine_.playerSettings.RefreshRateIndex(),
                                         engine_.playerSettings.RefreshRates());
  bool entered = platform_.display.EnterModeFullScreen(wanted);
  if (!entered && wanted.refreshRate != mode.refreshRate)
    entered = platform_.display.EnterModeFullScreen(mode);
  if (!entered)
    return 0;
  windowPlacement.normalRect = windowRect;
  windowPlacement.showCommand = 1;

  CDraw& d = engine_.draw;
  const PictureGeometry g = CentrePicture(mode.width, mode.height, d.Width(), d.Height());
  d.SetPresentation({mode.width, mode.height, g, 1.0, 1.0});
  integralScale = 1;
  CoverScreen(mode.width, mode.height);
  fullScreenKind_ = FullScreenKind::kDisplayMode;
  return 1;
}

bool CQuillApp::WindowFitsScreen() const {
  int width = 0;
  int height = 0;
  if (!platform_.display.WindowRoom(width, height))
    return true;  // nothing known: the window as it is
  const platform::Rect r = platform_.window.WindowRect();
  return r.Width() <= width && r.Height() <= height;
}

int CQuillApp::EnterScaledFullScreen(int /*bitsPerPixel*/) {
  ReturnToWindow();
  DisplayMode desktop;
  if (!platform_.display.CurrentMode(desktop) || desktop.width <= 0 || desktop.height <= 0)
    return 0;
  const platform::Rect windowRect = platform_.window.WindowRect();
  if (!platform_.display.EnterDesktopFullScreen())
    return 0;
  savedWindowRect = windowRect;

  CDraw& d = engine_.draw;
  const PictureGeometry g = FitPicture(desktop.width, desktop.height, d.Width(), d.Height());
  const double scaleX = d.Width() > 0 ? static_cast<double>(g.width) / d.Width() : 1.0;
  const double scaleY = d.Height() > 0 ? static_cast<double>(g.height) / d.Height() : 1.0;
  d.SetPresentation({desktop.width, desktop.height, g, scaleX, scaleY});
  // The dialogs keep their size against the stretched picture.
  platform_.window.SetDialogScale(std::min(scaleX, scaleY));
  CoverScreen(desktop.width, desktop.height);
  // A whole factor lets presentation stretch only what changed.
  integralScale = scaleX == std::trunc(scaleX) ? 1 : 0;
  fullScreenKind_ = FullScreenKind::kScaled;
  return 1;
}

void CQuillApp::CoverScreen(int w, int h) {
  // The menu bar lies above the screen until the mouse pulls it down.
  const platform::Rect r{0, -menuBarHeight, w, h};
  fullScreenWindowRect_ = r;
  menuShown = 0;
  platform_.window.MoveWindow(r);
  platform_.presenter.FillBlack(0, 0, w, h);
  engine_.updateRects.Push({0, 0, w, h});
}

int CQuillApp::SetFullScreenMode(int bitsPerPixel) {
  integralScale = 0;
  const int result = engine_.playerSettings.ScaleBySoftware() != 0
                         ? EnterScaledFullScreen(bitsPerPixel)
                         : EnterModeFullScreen(bitsPerPixel);
  if (result == 1)
    engine_.playerSettings.SetRefreshRestart(0);
  return result;
}

int CQuillApp::EnterFullScreen() {
  if (SetFullScreenMode(32) == 1 || SetFullScreenMode(24) == 1)
    return 1;
  platform_.messageBox.Show(resources::kNoDisplayModeText, engine_.caption.Text(),
                            platform::MB_ICONINFORMATION);
  return 0;
}

void CQuillApp::ListRefreshRates() {
  const platform::Display& display = platform_.display;
  std::vector<int> rates;
  DisplayMode m;
  for (int i = 0; display.EnumMode(i, m); ++i) {
    const bool depth = m.bitsPerPixel == 16 || m.bitsPerPixel == 24 || m.bitsPerPixel == 32;
    if (depth && m.width == engine_.draw.Width() && m.height == engine_.draw.Height() &&
        m.refreshRate != 0 && std::find(rates.begin(), rates.end(), m.refreshRate) == rates.end() &&
        display.TestMode(m)) {
      rates.push_back(m.refreshRate);
    }
  }
  engine_.playerSettings.SetRefreshRates(std::move(rates));
}

}  // namespace quill
