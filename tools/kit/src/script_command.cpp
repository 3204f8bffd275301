/*
 * Runs the assembler from the command line: reads the source file, assembles it in memory and
 * writes the entry only when that succeeded, so an error in the source leaves an existing entry as
 * it was.
 */
#include <cstdio>
#include <string>

#include "kit/commands.h"
#include "kit/file_io.h"
#include "kit/script_assembler.h"

namespace quill::kit {

int ScriptCommand(std::span<char*> args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: quill-kit script <source.txt> <entry>\n");
    // Wrong usage returns 2; failed work returns 1.
    return 2;
  }
  const auto source = ReadFile(args[0]);
  if (!source) {
    std::fprintf(stderr, "quill-kit script: cannot read %s\n", args[0]);
    return 1;
  }
  const AssembledScript script = AssembleScript(std::string(source->begin(), source->end()));
  if (!script.ok) {
    std::fprintf(stderr, "quill-kit script: %s: %s\n", args[0], script.error.c_str());
    return 1;
  }
  if (!WriteFile(args[1], script.bytes)) {
    std::fprintf(stderr, "quill-kit script: cannot write %s\n", args[1]);
    return 1;
  }
  return 0;
}

}  // namespace quill::kit
