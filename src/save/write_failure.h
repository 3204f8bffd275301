// How a file that could not be written is told: a line on standard error for every failure, and
// the text of the box, which names the file and the system's reason after the engine's message.
#pragma once

#include <string>
#include <string_view>

#include "platform/folders.h"
#include "platform/text_codec.h"

namespace quill {

// what: the kind of file in the standard-error line ("the save", "the global save").
void TellWriteFailure(std::string_view what, const std::string& path,
                      const platform::WriteResult& result);
// messageSjis, then the path between double quotes and the reason, each on a line of its own.
std::string WriteFailureText(std::string_view messageSjis, const std::string& path,
                             const platform::WriteResult& result, const platform::TextCodec& codec);

}  // namespace quill
