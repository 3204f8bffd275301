// Converters from a game's source files to entry bytes, one per kind of source named in the
// manifest. Each engineer who adds a format adds its converter to the table in converters.cpp.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quill::kit {

struct ConvertInput {
  std::filesystem::path sourceDir;  // the game source folder
  std::string source;               // the manifest's source field (usually a relative path)
  char letter = 0;                  // the entry's letter (the target letter for patches)
};

// Fills out from the input; false with error set.
using Converter = bool (*)(const ConvertInput& in, std::vector<std::uint8_t>& out,
                           std::string& error);

// The converter of a kind, or null for an unknown kind.
Converter FindConverter(std::string_view kind);
// The kinds, for the front end's help text.
std::vector<std::string_view> ConverterKinds();

// Reads a source file whole; false with error set.
bool ReadSourceFile(const ConvertInput& in, std::string& text, std::string& error);

}  // namespace quill::kit
