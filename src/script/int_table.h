// A script table read from the archive: rows of values.
#pragma once

#include <cstdint>
#include <vector>

namespace quill {

using IntTable = std::vector<std::vector<std::int32_t>>;

}  // namespace quill
