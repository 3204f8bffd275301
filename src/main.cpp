// The game's executable: the engine on the SDL backend.
#include <string>

#include "platform/sdl/sdl_platform.h"
#include "shell/quill_app.h"

int main(int argc, char** argv) {
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1)
      commandLine += ' ';
    commandLine += argv[i];
  }
  quill::platform::SdlPlatform platform;
  if (!platform.Open())
    return 1;
  quill::CQuillApp app(platform.Services());
  return app.InitInstance(commandLine);
}
