// The game's executable: the engine on the SDL backend.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/heap_release.h"
#include "platform/sdl/sdl_platform.h"
#include "quill/build_settings.h"
#include "shell/command_line.h"
#include "shell/quill_app.h"

namespace {

void PrintUsage() {
  std::printf(
      "Usage: quill [START-SCRIPT]\n"
      "Plays the game whose archives lie beside the executable (the demo when built here).\n"
      "START-SCRIPT is a decimal script number; the game starts there, with script 0 as the\n"
      "return point.\n"
      "\n"
      "  --help     print this help and exit\n"
      "  --version  print the version and exit\n");
}

}  // namespace

int main(int argc, char** argv) {
  using Kind = quill::ProgramRequest::Kind;
  // Skips the program name; with an argc of 0 both ends are argv, so the list is empty and the
  // range never runs backwards.
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const quill::ProgramRequest request = quill::ReadArguments(args);
  switch (request.kind) {
    case Kind::kHelp:
      PrintUsage();
      return 0;
    case Kind::kVersion:
      std::printf("quill %s\n", quill::build::kVersion);
      return 0;
    case Kind::kUnknownOption:
      std::fprintf(stderr, "quill: unknown option \"%s\"; see quill --help\n",
                   request.text.c_str());
      // 2 marks a bad option, while 1 below means the platform did not open.
      return 2;
    case Kind::kPlay:
      break;
  }
  const std::string& commandLine = request.text;
  // This only warns: the game starts all the same with the text as given, and an empty command
  // line passes without a message.
  if (!commandLine.empty() && !quill::IsStartScriptNumber(commandLine)) {
    std::fprintf(stderr, "quill: the start script \"%s\" is not a number; it reads as %d\n",
                 commandLine.c_str(), quill::ParseStartScript(commandLine));
  }
  quill::platform::ReturnLargeBlocksOnFree();
  quill::platform::SdlPlatform platform;
  if (!platform.Open())
    return 1;
  // Built only once the platform is open, and declared after it so that it is destroyed first,
  // while the platform whose services it was given still exists.
  quill::CQuillApp app(platform.Services());
  return app.InitInstance(commandLine);
}
