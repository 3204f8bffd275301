#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <cstdio>

#include "platform/common/freetype_fonts.h"
#include "platform/common/iconv_codec.h"
#include "platform/common/posix_folders.h"
#include "platform/common/sdl_images.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_message_box.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/sdl_window.h"
#include "quill/build_settings.h"

namespace quill::platform {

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
        messageBox(window, codec),
        platform{clock, window, window.Surface(), messageBox, folders,
                 codec, fonts,  images,           sound} {}

  Session session;
  IconvCodec codec;
  SdlClock clock;
  PosixFolders folders;
  SdlWindow window;
  SdlMessageBox messageBox;
  FreeTypeFonts fonts{codec};
  SdlImages images;
  SdlSound sound;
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
  // A termination signal ends the program as it would end it on any system, without a question.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "quill: cannot start the video system: %s\n", SDL_GetError());
    return false;
  }
  backend_->session.open = true;
  return true;
}

}  // namespace quill::platform
