// The layout of a save image: the data version, a thumbnail of the screen, the title and the
// description that the slot list shows, then the blobs of the engine objects in a fixed order.
// No magic and no checksum; a slot file is the image byte for byte.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace quill {

enum SaveImageBlob {
  kExecutiveBlob,
  kSoundBlob,
  kTextWindowBlob,
  kListChoiceBlob,
  kPopupBlob,
  kPopupLayoutBlob,
  kSelectpopBlob,
  kSelectpopLayoutBlob,
  kRendererBlob,
  kSaveImageBlobCount
};

// The description holds at most this many bytes.
inline constexpr std::size_t kSaveDescriptionLimit = 1024;

// No game state comes near this: a 1920 x 1080 thumbnail is 97 KB, the backlog keeps 101 pages,
// and the rest is variables, sprites and sets counted in thousands. A larger file is not a save
// and is refused before it is read whole.
inline constexpr std::size_t kSaveImageLimit = 16 * 1024 * 1024;

struct SaveImageParts {
  std::int32_t version = 0;
  std::span<const std::uint8_t> thumbnail;
  std::span<const std::uint8_t> title;
  std::span<const std::uint8_t> description;
  std::array<std::span<const std::uint8_t>, kSaveImageBlobCount> blobs;
};

// The parts as views into image; none when a length runs past the image's end or bytes follow
// the last blob.
std::optional<SaveImageParts> SplitSaveImage(std::span<const std::uint8_t> image);

}  // namespace quill
