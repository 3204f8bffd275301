#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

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
  // Without a display SDL would fall back to drawing off screen, and the game would run unseen.
  // A driver chosen explicitly (tests use one) is the user's decision.
  const auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
  };
  if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
    std::fprintf(stderr,
                 "quill: no display to open the game window on (neither DISPLAY nor "
                 "WAYLAND_DISPLAY is set)\n");
    return false;
  }
  // Closing the window is the game's decision (it may ask first), not SDL's.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  // The window surface is the display server's own (shared memory on X11): SDL would otherwise
  // start OpenGL to find out whether to emulate it with a texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Termination signals are ours (TerminationSignals), not turned into SDL's quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "quill: cannot start the video system: %s\n", SDL_GetError());
    return false;
  }
  backend_->session.open = true;
  return true;
}

}  // namespace quill::platform
