/*
 * Turns a failed write into a line on standard error and into the text of a box. Both choose by
 * folder.unmade: while it is empty the write's own reason is told, otherwise the folder's. The
 * standard-error line takes its strings as they are, while the box text passes paths and reasons
 * through the codec.
 */
#include "save/write_failure.h"

#include <cstdio>

#include "resources/save_strings.h"

namespace quill {
namespace {

// Built by appending: GCC 12 at -O2 and above warns of an overlap (-Wrestrict) that cannot
// happen in a literal added to a string's front.
void AppendQuoted(std::string& text, const std::string& path, const platform::TextCodec& codec) {
  text += '"';
  text += codec.Utf8ToSjis(path);
  text += '"';
}

}  // namespace

void TellWriteFailure(std::string_view what, const std::string& path,
                      const platform::WriteResult& result, const SaveFolderState& folder) {
  if (folder.unmade.empty()) {
    // A string_view need not end in a zero byte, so its length goes along as the precision, which
    // printf takes as an int.
    std::fprintf(stderr, "quill: cannot write %.*s %s: %s\n", static_cast<int>(what.size()),
                 what.data(), path.c_str(), result.reason.c_str());
    return;
  }
  std::fprintf(stderr, "quill: cannot write %.*s %s: the save folder %s could not be made: %s\n",
               static_cast<int>(what.size()), what.data(), path.c_str(), folder.path.c_str(),
               folder.unmade.c_str());
}

std::string WriteFailureText(std::string_view messageSjis, const std::string& path,
                             const platform::WriteResult& result, const SaveFolderState& folder,
                             const platform::TextCodec& codec) {
  std::string text(messageSjis);
  text += '\n';
  AppendQuoted(text, path, codec);
  text += '\n';
  // For an unmade folder the box reads message, path, folder message, folder, reason;
  // result.reason is left out.
  text += folder.unmade.empty() ? codec.Utf8ToSjis(result.reason) : UnmadeFolderText(folder, codec);
  return text;
}

std::string UnmadeFolderText(const SaveFolderState& folder, const platform::TextCodec& codec) {
  std::string text(resources::kSaveFolderUnmadeText);
  text += '\n';
  AppendQuoted(text, folder.path, codec);
  text += '\n';
  text += codec.Utf8ToSjis(folder.unmade);
  return text;
}

}  // namespace quill
