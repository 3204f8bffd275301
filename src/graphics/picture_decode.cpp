// CPicture::Decode: the item's kind byte selects the format; the common-format path.
#include <cstring>
#include <string>

#include "graphics/c_picture.h"
#include "graphics/picture_item.h"
#include "platform/images.h"
#include "platform/message_box.h"
#include "script/script_exception.h"

namespace quill {
namespace {

[[noreturn]] void FailCommonLoad(platform::MessageBoxService& messageBox, int stage) {
  const std::string text = "COM, Picture load errer.[" + std::to_string(stage) + "]";
  messageBox.Show(text, "", platform::MB_OK | platform::kReportOnStderr);
  throw ScriptException(text);
}

}  // namespace

// An empty item or an unknown kind byte counts as success and leaves the picture as it was. A
// decoder that returns false has the picture cleared, so no half-filled planes remain. A
// common-format file that fails to decode throws instead, and the clearing is then not reached.
bool CPicture::Decode(std::span<const std::uint8_t> item, platform::Images& images,
                      platform::MessageBoxService& messageBox) {
  if (item.empty())
    return true;
  bool ok = true;
  switch (item[0]) {
    case kItemOwnFormat:
      ok = DecodeOwnFormat(item);
      break;
    case kItemCommonFormat:
      ok = DecodeCommon(item, images, messageBox);
      break;
    case kItemPng:
      ok = DecodePng(item);
      break;
    default:
      return true;  // not a picture item: nothing is decoded
  }
  if (!ok)
    Clear();
  return ok;
}

bool CPicture::DecodeCommon(std::span<const std::uint8_t> item, platform::Images& images,
                            platform::MessageBoxService& messageBox) {
  // A length that does not fit the item returns false here, without the message box that decoding
  // failures show.
  const std::optional<std::span<const std::uint8_t>> file = ItemPayload(item);
  if (!file)
    return false;
  platform::DecodedImage decoded;
  const platform::ImageDecodeResult result = images.Decode(*file, decoded);
  if (result != platform::ImageDecodeResult::kOk)
    FailCommonLoad(messageBox, static_cast<int>(result));
  // The size is checked in 64 bits before it is narrowed and before 3 bytes per pixel are copied:
  // 100 × 50 needs 15000 bytes. The members change only after these checks.
  const std::int64_t n = std::int64_t{decoded.width} * decoded.height;
  if (decoded.width <= 0 || decoded.height <= 0 || decoded.width > kMaxPictureSide ||
      decoded.height > kMaxPictureSide || n > kMaxPicturePixels ||
      decoded.pixels.size() < static_cast<std::size_t>(3 * n))
    FailCommonLoad(messageBox, static_cast<int>(platform::ImageDecodeResult::kNotRendered));
  height = decoded.height;
  width = decoded.width;
  colourPlane.SetCapacity(static_cast<std::int32_t>(3 * n));
  std::memcpy(colourPlane.data(), decoded.pixels.data(), static_cast<std::size_t>(3 * n));
  // Only the colour plane was filled, so no flag may announce another plane.
  flags = 0;
  return true;
}

}  // namespace quill
