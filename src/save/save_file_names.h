// The names of the files the engine writes into the save folder: the numbered and quick slots,
// the global save and its backup.
#pragma once

#include <string_view>

namespace quill {

bool IsSaveFileName(std::string_view name);

}  // namespace quill
