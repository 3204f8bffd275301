/*
 * Tells the player about a media file that failed to open, on standard error and then in a message
 * box, and remembers it so that a repeat stays silent.
 */
#include "sound/media_open_report.h"

#include <cstdio>

#include "platform/media.h"
#include "resources/engine_strings.h"

namespace quill {

void MediaOpenReport::UseServices(platform::MessageBoxService& messageBox,
                                  const platform::TextCodec& codec) {
  messageBox_ = &messageBox;
  codec_ = &codec;
}

void MediaOpenReport::Report(const MediaPath& file, int result) {
  const std::string& path = file.path;
  // The name joins the key only when the path is empty; otherwise all names without a path would
  // count as one file.
  if (!reported_.emplace(path, path.empty() ? file.name : std::string()).second)
    return;
  if (path.empty()) {
    std::fprintf(stderr,
                 "quill: %s: a music file or movie named outside the game folder is not played\n",
                 file.name.c_str());
    return;
  }
  std::fprintf(stderr, "quill: %s: %s\n", path.c_str(),
               result == platform::MediaGraph::kFileNotFound
                   ? "no such file"
                   : "holds no sound or picture that can be decoded");
  // Without the services the report ends at standard error, and the file still counts as reported.
  if (messageBox_ == nullptr || codec_ == nullptr)
    return;
  std::string text = resources::kCannotOpenFormat;
  // The format must contain "%s": replace throws std::out_of_range when find returns npos.
  text.replace(text.find("%s"), 2, codec_->Utf8ToSjis(path));
  messageBox_->Show(text, "", platform::MB_ICONWARNING);
}

}  // namespace quill
