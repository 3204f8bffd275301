// How a file that could not be written is told: a line on standard error for every failure, and
// the text of the box, which names the file and the system's reason after the engine's message.
// When the save folder could not be made at start-up, that is what is wrong, whatever the
// file's own reason (no such file): the folder and why it could not be made are told instead.
#pragma once

#include <string>
#include <string_view>

#include "platform/folders.h"
#include "platform/text_codec.h"
#include "save/save_folder_state.h"

namespace quill {

// what: the kind of file in the standard-error line ("the save", "the global save").
void TellWriteFailure(std::string_view what, const std::string& path,
                      const platform::WriteResult& result, const SaveFolderState& folder);
// messageSjis, then the path between double quotes and the reason, each on a line of its own.
std::string WriteFailureText(std::string_view messageSjis, const std::string& path,
                             const platform::WriteResult& result, const SaveFolderState& folder,
                             const platform::TextCodec& codec);
// The lines that tell a folder that could not be made: the message, the folder between double
// quotes, the reason.
std::string UnmadeFolderText(const SaveFolderState& folder, const platform::TextCodec& codec);

}  // namespace quill
