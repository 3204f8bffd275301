// A media file from memory: opened, measured, and decoded to its end (sound resampled, the last
// picture converted), as the media service does with a music file or a movie.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/common/media_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using quill::platform::MediaDecoder;
  MediaDecoder decoder;
  if (!decoder.OpenMemory(std::span(data, size)))
    return 0;
  decoder.ScanLength();
  std::shared_ptr<MediaDecoder::HeldFrame> last;
  // Enough outputs for the small inputs a fuzzer makes; a long stream is not walked to its end.
  for (int i = 0; i < 4000; ++i) {
    const MediaDecoder::Output out = decoder.DecodeNext();
    if (out == MediaDecoder::Output::End)
      break;
    if (out == MediaDecoder::Output::Video)
      last = decoder.HoldVideoFrame();
  }
  if (last) {
    std::vector<std::uint8_t> pixels(32 * 24 * 3);
    decoder.ScaleFrame(*last, 32, 24, pixels.data(), 32 * 3);
  }
  return 0;
}
