#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/common/ffmpeg_media.h"
#include "platform/common/freetype_fonts.h"
#include "platform/common/iconv_codec.h"
#include "platform/common/posix_folders.h"
#include "platform/common/sdl_images.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_dialogs.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_message_box.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/termination_signals.h"
#include "quill/build_settings.h"

namespace quill::platform {

namespace {

class SteadyMediaClock final : public MediaClock {
 public:
  std::int64_t NowMicroseconds() override {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

// The drivers SDL offers that draw nowhere a player sees: off screen, into nothing, or to the
// console's input devices alone.
bool ShowsAWindow(const std::string& driver) {
  for (const char* hidden : {"offscreen", "dummy", "evdev"}) {
    if (SDL_strcasecmp(driver.c_str(), hidden) == 0)
      return false;
  }
  return true;
}

// SDL's video on the first driver that opens and shows a window. SDL's own choice would fall
// back to drawing off screen when no display answers, and the game would run unseen for ever;
// here that ends the start with what each driver said.
bool InitDriverThatShowsAWindow() {
  std::string said;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string driver = SDL_GetVideoDriver(i);
    if (!ShowsAWindow(driver))
      continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
    if (SDL_Init(SDL_INIT_VIDEO) == 0)
      return true;
    said += "\n  " + driver + ": " + SDL_GetError();
  }
  const auto variable = [](const char* name) {
    const char* v = std::getenv(name);
    return std::string(name) + (v != nullptr ? std::string(" is \"") + v + "\"" : " is not set");
  };
  std::fprintf(
      stderr, "quill: no display to open the game window on (%s, %s)%s%s\n",
      variable("DISPLAY").c_str(), variable("WAYLAND_DISPLAY").c_str(),
      said.empty() ? ": SDL has no video driver that shows a window" : "; the drivers said:",
      said.c_str());
  return false;
}

}  // namespace

struct SdlPlatform::Backend {
  // Ends SDL after every other member is gone.
  struct Session {
    bool open = false;
    ~Session() {
      if (open)
        SDL_Quit();
    }
  };

  Backend()
      : clock(build::kTimerStepMicroseconds),
        folders({}, {}, {}),
        window(clock, codec),
        display(window),
        messageBox(window, codec),
        dialogs(window, codec),
        platform{clock,   window, display, window.Surface(), messageBox, dialogs,
                 folders, codec,  fonts,   images,           sound,      media} {
    window.SetEndSessionSource([this] { return signals.Take(); });
    // A start that waits for the save folder's lock ends its wait at a signal, and the game
    // then ends as the signal asks.
    folders.StopWaitsWhen([this] { return signals.Arrived(); });
  }

  // First: the signals are blocked before SDL or anything else starts a thread.
  TerminationSignals signals;
  Session session;
  IconvCodec codec;
  SdlClock clock;
  PosixFolders folders;
  SdlWindow window;
  SdlDisplay display;
  SdlMessageBox messageBox;
  SdlDialogs dialogs;
  FreeTypeFonts fonts{codec};
  SdlImages images;
  SdlSound sound;
  SteadyMediaClock mediaClock;
  FfmpegMediaService media{mediaClock, window.Surface(), sound};
  Platform platform;
};

SdlPlatform::SdlPlatform() : backend_(std::make_unique<Backend>()) {}

SdlPlatform::~SdlPlatform() = default;

Platform& SdlPlatform::Services() {
  return backend_->platform;
}

bool SdlPlatform::Open() {
  // Closing the window is the game's decision (it may ask first), not SDL's.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  // The window surface is the display server's own (shared memory on X11): SDL would otherwise
  // start OpenGL to find out whether to emulate it with a texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Termination signals are ours (TerminationSignals), not turned into SDL's quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A driver chosen by the user (tests choose one) is taken as it is.
  if (const char* chosen = std::getenv("SDL_VIDEODRIVER"); chosen != nullptr && *chosen != '\0') {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "quill: cannot start the video driver %s: %s\n", chosen, SDL_GetError());
      return false;
    }
  } else if (!InitDriverThatShowsAWindow()) {
    return false;
  }
  backend_->session.open = true;
  return true;
}

}  // namespace quill::platform
