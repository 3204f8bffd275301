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

void MediaOpenReport::Report(const std::string& path, int result) {
  if (!reported_.insert(path).second)
    return;
  if (path.empty()) {
    std::fprintf(stderr,
                 "quill: a music file or movie named outside the game folder is not played\n");
    return;
  }
  std::fprintf(stderr, "quill: %s: %s\n", path.c_str(),
               result == platform::MediaGraph::kFileNotFound
                   ? "no such file"
                   : "holds no sound or picture that can be decoded");
  if (messageBox_ == nullptr || codec_ == nullptr)
    return;
  std::string text = resources::kCannotOpenFormat;
  text.replace(text.find("%s"), 2, codec_->Utf8ToSjis(path));
  messageBox_->Show(text, "", platform::MB_ICONWARNING);
}

}  // namespace quill
