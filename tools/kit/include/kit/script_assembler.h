// The script assembler: a readable text form compiled to the bytes of an 'a' (script) entry,
// one source line per script line. tools/kit/README.md describes the form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "quill/build_settings.h"

namespace quill::kit {

struct AssembledScript {
  bool ok = false;
  std::vector<std::uint8_t> bytes;
  // "line N: what is wrong" when not ok.
  std::string error;
  // Number of script lines written.
  int lineCount = 0;
};

AssembledScript AssembleScript(std::string_view source,
                               std::uint8_t textKeyTerm = build::kTextKeyTerm);

// The key byte the assembler gives a message-text line that has no ".key" of its own.
std::uint8_t DefaultTextKey(int lineNumber);

// The stored form of a message-text line's clear text (Shift-JIS characters, 0xFF 0xFF ruby
// groups, 'n' digit number references): each drawn character's first byte XOR key and its
// second byte XOR (key + term); every other byte XOR key.
std::vector<std::uint8_t> ScrambleText(const std::vector<std::uint8_t>& clear, std::uint8_t key,
                                       std::uint8_t textKeyTerm);

}  // namespace quill::kit
