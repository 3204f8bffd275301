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
    if (p && p->HasPlanesForFlags() && p->colourPlane.capacity() > 0) {
      // The first and last bytes the colour plane claims to hold must be its own (a large
      // picture is not walked byte by byte, which would outlast the run's time limit).
      volatile std::uint8_t sink = p->colourPlane.data()[0];
      sink = sink + p->colourPlane.data()[p->colourPlane.capacity() - 1];
    }
  } catch (const quill::ScriptException&) {
  }
  return 0;
}
