// Deterministic sample content of the kinds the archives hold, for measurements and tests: a
// picture's pixels and a compiled script's record stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quill::kit {

// About n bytes of 24-bit pixels: gradients, flat shapes with soft edges and some grain.
std::vector<std::uint8_t> SamplePictureBytes(std::size_t n);
// About n bytes of script records: message lines and commands with operands.
std::vector<std::uint8_t> SampleScriptBytes(std::size_t n);

}  // namespace quill::kit
