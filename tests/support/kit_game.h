// A game folder written with the kit: a system file and the archive pairs, with a start script
// unless the test leaves it out.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "kit/archive_writer.h"
#include "kit/system_file.h"

namespace quill::test {

class KitGame {
 public:
  // The system data of a 1280×720 game with 10 layers, and an empty script 0.
  KitGame();

  // Writes every file into folder; fails the test when the kit reports an error.
  void Write(const std::string& folder) const;

  kit::SystemFileSource system;
  kit::GameArchiveWriter archives;
  // Scripts in the kit's text form by number; each replaces an 'a' entry of that number.
  std::map<int, std::string> scripts;
};

// An opaque picture item of one colour.
std::vector<std::uint8_t> OpaquePicture(int width, int height, std::uint8_t r, std::uint8_t g,
                                        std::uint8_t b);
// The same picture in the format with an alpha plane, every pixel fully opaque.
std::vector<std::uint8_t> AlphaPicture(int width, int height, std::uint8_t r, std::uint8_t g,
                                       std::uint8_t b);

// A definition record written from its source text by one of the kit's definition writers;
// the test fails when the writer reports an error.
using DefinitionWriter = bool (*)(std::string_view, std::vector<std::uint8_t>&, std::string&);
std::vector<std::uint8_t> DefinitionRecord(DefinitionWriter write, std::string_view text);

// Writes the smallest game the engine starts: the system file and script 0.
void WriteMinimalGame(const std::string& folder);

}  // namespace quill::test
