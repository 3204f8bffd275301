#include "shell/quill_app.h"

#include <cstdio>

#include "resources/engine_strings.h"
#include "resources/icon252.h"
#include "resources/large_icon.h"
#include "resources/menu130.h"
#include "resources/save_strings.h"
#include "save/save_file_names.h"
#include "save/write_failure.h"
#include "shell/command_line.h"
#include "shell/main_wnd.h"
#include "shell/save_folder.h"

namespace quill {
namespace {

// The client rectangle the window is first created for; corrected to the game size afterwards.
constexpr int kInitialClientWidth = 1280 - 50;
constexpr int kInitialClientHeight = 720 - 50;
constexpr char kApplicationName[] = "quill";

}  // namespace

CQuillApp::CQuillApp(platform::Platform& platform) : platform_(platform), engine_(platform) {}

CQuillApp::~CQuillApp() = default;

int CQuillApp::InitInstance(std::string_view commandLine) {
  const bool started = StartUp(commandLine);
  if (started) {
    while (RunPass()) {
    }
  }
  FinishLoop();
  // A start-up that failed (its message was shown) ends the process with a failure status.
  return started && engine_.startup.Initialised() == 1 ? 0 : 1;
}

bool CQuillApp::StartUp(std::string_view commandLine) {
  platform::Window& window = platform_.window;
  mainWnd_ = std::make_unique<CMainWnd>(*this);
  menu = resources::LoadMenu130();
  CMainWnd* wnd = mainWnd_.get();
  if (!window.Create(kApplicationName, kInitialClientWidth, kInitialClientHeight, menu,
                     [wnd](const platform::Message& m) { wnd->WindowProc(m); })) {
    return false;
  }

  if (!commandLine.empty())
    engine_.startup.SetCommandLineScript(ParseStartScript(commandLine));

  engine_.Initialize(window);

  window.SetIcon(platform::IconSize::kSmall, resources::LoadIcon252());
  window.SetIcon(platform::IconSize::kLarge, resources::LoadLargeIcon());
  engine_.playerSettings.DefaultTextSpeedMenuId(
      static_cast<int>(resources::kDefaultTextSpeedMenuId));

  const int w = engine_.draw.Width() > 0 ? engine_.draw.Width() : 1280;
  const int h = engine_.draw.Height() > 0 ? engine_.draw.Height() : 720;
  window.SetClientSize(w, h);
  window.Show();
  platform_.presenter.FillBlack(0, 0, w, h);
  menuBarHeight = window.MenuBarHeight();
  UpdateWindowTitle();

  // After a failed start-up the posted close ends the program; nothing further may act on a
  // half-built engine (no settings read, no display-mode change).
  if (engine_.startup.Initialised() == 1) {
    ChooseSaveFolder();
    // A damaged file has told the player where it went; the game starts all the same.
    engine_.globalSave.Read();
    UpdateWindowTitle();
    ListRefreshRates();
    // The saved flag and the screen agree from the start: full screen, or the flag cleared.
    if (engine_.playerSettings.FullScreen() != 1 || EnterFullScreen() == 0)
      engine_.playerSettings.SetFullScreen(0);
    // On a screen too small for the window the game opens in full screen by scaling, where all
    // of it shows; Alt+Enter gives the window, as from any full screen.
    if (engine_.playerSettings.FullScreen() == 0 && !WindowFitsScreen() &&
        EnterScaledFullScreen(32) == 1)
      engine_.playerSettings.SetFullScreen(1);
  }

  lastTick_ = platform_.clock.TickCount();
  return true;
}

void CQuillApp::UpdateWindowTitle() {
  platform_.window.SetTitle(engine_.textWin.AutoAdvance().Title(engine_.caption.Text()));
}

void CQuillApp::ChooseSaveFolder() {
  const std::string& game = engine_.startup.ExeFolder();
  std::string folder =
      SaveFolderFor(game, platform_.folders.InstallPrefix(), platform_.folders.UserDataFolder(),
                    platform_.folders.IsWritableFolder(game));
  std::string unmade;
  if (folder != game) {
    if (const platform::WriteResult made = platform_.folders.MakeDirectoryPath(folder); !made)
      unmade = made.reason;
  }
  engine_.startup.SetSaveFolder(std::move(folder), std::move(unmade));
  const std::string& saveFolder = engine_.startup.SaveFolder();
  if (!engine_.startup.SaveFolderUnmade().empty()) {
    // The game can be played all the same; the player hears at once that nothing will keep.
    const std::string text =
        UnmadeFolderText({saveFolder, engine_.startup.SaveFolderUnmade()}, platform_.codec) + "\n" +
        resources::kPlayWithoutSavesText;
    platform_.messageBox.Show(text, engine_.caption.Text(), platform::MB_ICONWARNING);
    return;
  }
  // The folder is this run's; what saves cut short by a kill or a power cut left behind goes
  // when no other copy of the game is running on it.
  platform::HeldFolder held = platform_.folders.HoldFolder(saveFolder, IsSaveFileName);
  saveFolderHold_ = std::move(held.hold);
  if (!saveFolderHold_) {
    std::fprintf(stderr,
                 "quill: cannot lock the save folder %s: %s; temporary files of saves cut short "
                 "are left there\n",
                 saveFolder.c_str(), held.reason.c_str());
  } else if (held.shared) {
    std::fprintf(stderr,
                 "quill: another copy of the game is running on the save folder %s; its "
                 "temporary files are left alone\n",
                 saveFolder.c_str());
    // Both copies write the same global save: the player hears now what is kept of each.
    const std::string text = std::string(resources::kSharedFolderText) + "\n" +
                             resources::kSharedFolderOutcomeText + "\n\"" +
                             platform_.codec.Utf8ToSjis(saveFolder) + "\"";
    platform_.messageBox.Show(text, engine_.caption.Text(), platform::MB_ICONINFORMATION);
  }
}

void CQuillApp::FinishLoop() {
  mainWnd_.reset();
}

void CQuillApp::CloseSession() {
  menu.popups.clear();
  // The display gets its own mode back; the saved flag stays, so the next start is full screen.
  if (fullScreenKind_ != FullScreenKind::kNone) {
    platform_.display.LeaveFullScreen();
    fullScreenKind_ = FullScreenKind::kNone;
    menuShown = 0;
  }
  // Nothing may wait for the player here (a logout or a signal is waiting for the end): a
  // failed write is told on standard error only.
  engine_.globalSave.Write(true);
}

}  // namespace quill
