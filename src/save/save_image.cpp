/*
 * Walks the image once in stored order and judges all reads together at the end; the views last
 * only as long as image's bytes.
 */
#include "save/save_image.h"

#include "base/strict_reader.h"

namespace quill {

std::optional<SaveImageParts> SplitSaveImage(std::span<const std::uint8_t> image) {
  StrictReader in(image);
  SaveImageParts parts;
  in.Int(parts.version);
  in.Blob(parts.thumbnail);
  in.Blob(parts.title);
  in.Blob(parts.description);
  for (auto& blob : parts.blobs)
    in.Blob(blob);
  if (in.Failed() || in.Remaining() != 0)
    return std::nullopt;
  return parts;
}

}  // namespace quill
