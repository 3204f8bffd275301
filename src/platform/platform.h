// The services of one backend, handed to the engine at start-up.
#pragma once

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/folders.h"
#include "platform/fonts.h"
#include "platform/images.h"
#include "platform/media.h"
#include "platform/message_box.h"
#include "platform/presenter.h"
#include "platform/sound.h"
#include "platform/text_codec.h"
#include "platform/window.h"

namespace quill::platform {

// Bundles one backend's services as references and owns none of them, so whoever builds it must
// supply every service at once and keep each one alive for as long as this struct or a copy of it
// is used.
struct Platform {
  Clock& clock;
  Window& window;
  Display& display;
  Presenter& presenter;
  MessageBoxService& messageBox;
  DialogService& dialogs;
  Folders& folders;
  TextCodec& codec;
  FontService& fonts;
  Images& images;
  SoundService& sound;
  MediaService& media;
};

}  // namespace quill::platform
