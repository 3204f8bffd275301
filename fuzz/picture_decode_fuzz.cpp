// Picture items of every kind ('a' own format, 'b' common files, 'c' PNG) through the decoder.
#include <cstddef>
#include <cstdint>
#include <span>

#include "graphics/c_picture.h"
#include "platform/common/sdl_images.h"
#include "platform/message_box.h"
#include "script/script_exception.h"

namespace {

class SilentMessageBox final : public quill::platform::MessageBoxService {
 public:
  int Show(std::string_view, std::string_view, unsigned) override { return quill::platform::IDOK; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static quill::platform::SdlImages images;
  static SilentMessageBox box;
  try {
    const quill::PicturePtr p = quill::DecodePicture(std::span(data, size), 0, images, box);
    if (p && p->HasPlanesForFlags()) {
      // Touch every byte the planes claim to hold.
      volatile std::uint8_t sink = 0;
      for (int i = 0; i < p->colourPlane.capacity(); ++i)
        sink = sink + p->colourPlane.data()[i];
    }
  } catch (const quill::ScriptException&) {
  }
  return 0;
}
