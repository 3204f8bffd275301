// quill-kit: builds a game's data files from readable sources.
#include <cstdio>
#include <cstring>

#include "kit/kit.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: quill-kit <command> [arguments]\n"
               "commands:\n"
               "  version    print the kit's format version\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  if (std::strcmp(argv[1], "version") == 0) {
    std::printf("%s\n", quill::kit::kKitVersion);
    return 0;
  }
  return Usage();
}
