/*
 * Asks fontconfig for its best match to a pattern that names only the language and returns that
 * font's path, or an empty string when a step fails.
 */
#include "platform/sdl/japanese_font.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace quill::platform {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

}  // namespace

std::string JapaneseFontFile() {
  if (FcInit() == FcFalse)
    return {};
  Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>(":lang=ja")));
  if (!pattern)
    return {};
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
  if (!match)
    return {};
  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr)
    return {};
  // The path belongs to match, so it is copied into the returned string before match is destroyed.
  return reinterpret_cast<const char*>(file);
}

}  // namespace quill::platform
