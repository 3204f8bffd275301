#include "save/write_failure.h"

#include <cstdio>

namespace quill {

void TellWriteFailure(std::string_view what, const std::string& path,
                      const platform::WriteResult& result) {
  std::fprintf(stderr, "quill: cannot write %.*s %s: %s\n", static_cast<int>(what.size()),
               what.data(), path.c_str(), result.reason.c_str());
}

std::string WriteFailureText(std::string_view messageSjis, const std::string& path,
                             const platform::WriteResult& result,
                             const platform::TextCodec& codec) {
  std::string text(messageSjis);
  text += "\n\"";
  text += codec.Utf8ToSjis(path);
  text += "\"\n";
  text += codec.Utf8ToSjis(result.reason);
  return text;
}

}  // namespace quill
