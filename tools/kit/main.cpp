// quill-kit: builds a game's data files from readable sources.
#include <cstdio>
#include <cstring>
#include <span>

#include "kit/commands.h"
#include "kit/kit.h"

namespace {

int Version(std::span<char*>) {
  std::printf("%s\n", quill::kit::kKitVersion);
  return 0;
}

// One row of the command table. run receives the arguments after the command name, and what it
// returns becomes the exit status of the program.
struct Command {
  const char* name;
  const char* help;
  int (*run)(std::span<char*> args);
};

// One line per command; each writer adds its own.
constexpr Command kCommands[] = {
    {"version", "print the kit's format version", Version},
    {"picture", "write a picture item from a PNG (or BMP, JPEG, GIF) source",
     quill::kit::PictureCommand},
    {"build", "build <game-source-dir> <out-dir>: the archives of a game's manifest",
     quill::kit::BuildCommand},
    {"script", "compile a script from its text form into an 'a' entry", quill::kit::ScriptCommand},
};

int Usage() {
  std::fprintf(stderr, "usage: quill-kit <command> [arguments]\ncommands:\n");
  for (const Command& c : kCommands)
    std::fprintf(stderr, "  %-14s %s\n", c.name, c.help);
  // A usage error returns 2, the same status BuildCommand gives for a wrong argument count.
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2)
    return Usage();
  for (const Command& c : kCommands) {
    if (std::strcmp(argv[1], c.name) == 0) {
      // The span skips the program and command names. The argc test above keeps argc - 2 from
      // going negative; with no further arguments the span is empty.
      return c.run(std::span<char*>(argv + 2, static_cast<std::size_t>(argc - 2)));
    }
  }
  return Usage();
}
