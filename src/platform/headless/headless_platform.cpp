/*
 * Wires the headless services into one Platform that refers to the members of this object.
 */
#include "platform/headless/headless_platform.h"

namespace quill::platform {

// Members are built in declaration order, not list order: clock and window must stay declared
// before the services that take them, and services_ last. The cast gives both font choices the
// common type FontService.
HeadlessPlatform::HeadlessPlatform(const HeadlessOptions& options)
    : clock(options.timerStepMicroseconds),
      window(clock),
      messageBox(clock, window),
      dialogs(clock, window),
      folders(options.exeFolder,
              options.installPrefix.empty() ? "/nonexistent-install-prefix" : options.installPrefix,
              options.userDataFolder.empty() ? options.exeFolder + "/userdata"
                                             : options.userDataFolder),
      services_{clock,
                window,
                display,
                window.Surface(),
                messageBox,
                dialogs,
                folders,
                codec,
                options.japaneseFonts ? static_cast<FontService&>(fonts) : noJapaneseFonts,
                images,
                sound,
                media} {
  sound.deviceAvailable = options.soundDevice;
}

}  // namespace quill::platform
