// Every service of the headless backend, built together for one test.
#pragma once

#include <string>

#include "platform/common/ffmpeg_media.h"
#include "platform/common/freetype_fonts.h"
#include "platform/common/iconv_codec.h"
#include "platform/common/posix_folders.h"
#include "platform/common/sdl_images.h"
#include "platform/headless/headless_clock.h"
#include "platform/headless/headless_dialogs.h"
#include "platform/headless/headless_display.h"
#include "platform/headless/headless_message_box.h"
#include "platform/headless/headless_sound.h"
#include "platform/headless/headless_window.h"
#include "platform/platform.h"

namespace quill::platform {

struct HeadlessOptions {
  std::string exeFolder;       // where the game's archives lie
  std::string installPrefix;   // empty: a folder that contains nothing of the test's
  std::string userDataFolder;  // empty: exeFolder + "/userdata"
  std::uint32_t timerStepMicroseconds = 1000;
  // False: the machine has no sound device.
  bool soundDevice = true;
  // False: the machine has no Japanese font.
  bool japaneseFonts = true;
};

// The fonts of a machine without a Japanese font: none listed, none made.
class NoJapaneseFonts final : public FontService {
 public:
  std::vector<FontFamily> EnumFontFamilies(std::uint8_t) override { return {}; }
  std::unique_ptr<Font> CreateFont(const LogFont&) override { return nullptr; }
};

// Media play by the virtual time.
class HeadlessMediaClock final : public MediaClock {
 public:
  explicit HeadlessMediaClock(const HeadlessClock& clock) : clock_(clock) {}
  std::int64_t NowMicroseconds() override { return static_cast<std::int64_t>(clock_.Micros()); }

 private:
  const HeadlessClock& clock_;
};

class HeadlessPlatform {
 public:
  explicit HeadlessPlatform(const HeadlessOptions& options);

  Platform& Services() { return services_; }

  HeadlessClock clock;
  HeadlessWindow window;
  HeadlessDisplay display{window};
  HeadlessMessageBox messageBox;
  HeadlessDialogs dialogs;
  PosixFolders folders;
  IconvCodec codec;
  FreeTypeFonts fonts{codec};
  NoJapaneseFonts noJapaneseFonts;
  SdlImages images;
  HeadlessSound sound;
  HeadlessMediaClock mediaClock{clock};
  FfmpegMediaService media{mediaClock, window.Surface(), sound};

 private:
  Platform services_;
};

}  // namespace quill::platform
