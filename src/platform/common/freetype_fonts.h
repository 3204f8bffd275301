// The font service on fontconfig (which fonts are installed) and FreeType (drawing them).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/fonts.h"
#include "platform/text_codec.h"

namespace quill::platform {

class FreeTypeFonts final : public FontService {
 public:
  explicit FreeTypeFonts(const TextCodec& codec);
  ~FreeTypeFonts() override;
  FreeTypeFonts(const FreeTypeFonts&) = delete;
  FreeTypeFonts& operator=(const FreeTypeFonts&) = delete;

  std::vector<FontFamily> EnumFontFamilies(std::uint8_t charSet) override;
  std::unique_ptr<Font> CreateFont(const LogFont& logFont) override;

  struct Library;

 private:
  struct FaceFile {
    std::string path;
    int index = 0;
  };
  // Finds the file of a face: an enumerated family by its Shift-JIS name, else fontconfig's
  // best Japanese match for the record.
  bool Locate(const LogFont& logFont, FaceFile& out);
  // The Shift-JIS name of fontconfig's fixed-pitch Japanese face, empty when it has none.
  std::string PreferredFixedPitchFace() const;

  const TextCodec& codec_;
  std::shared_ptr<Library> library_;
  std::map<std::string, FaceFile> families_;  // Shift-JIS face name -> file
  bool enumerated_ = false;
};

}  // namespace quill::platform
