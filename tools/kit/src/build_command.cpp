/*
 * Passes a source and an output directory to BuildGame, returning 2 for a wrong argument count and
 * 1 when the build fails.
 */
#include <cstdio>

#include "kit/commands.h"
#include "kit/game_build.h"

namespace quill::kit {

int BuildCommand(std::span<char*> args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: quill-kit build <game-source-dir> <out-dir>\n");
    return 2;
  }
  std::string error;
  if (!BuildGame(args[0], args[1], error)) {
    std::fprintf(stderr, "quill-kit build: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace quill::kit
