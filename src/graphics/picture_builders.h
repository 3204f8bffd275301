// Pictures the renderer makes itself, owned by the caller.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "graphics/c_picture.h"
#include "platform/geometry.h"

namespace quill {

// A frame of about w × h from nine c × c pieces (bottom edge 0-2, middle 3-5, top edge 6-8); a
// zero cell size throws.
PicturePtr BuildFramePicture(int w, int h, int c, std::span<const PicturePtr> pieces);
// A transparent w × h picture of n slots from the bottom, each with the highlight or the normal
// picture at its top; slot s from the top (-1 none) is highlighted. One rectangle per slot,
// bottom slot first, in rows from the bottom, is appended to rects.
PicturePtr BuildChoiceListPicture(int w, int h, int n, int s, const CPicture* highlight,
                                  const CPicture* normal, std::vector<platform::Rect>& rects);
// A number in digits cut from a strip of ten (0 to 9, left to right); values below 1 show 0.
// Null for a strip too narrow for ten digits.
PicturePtr BuildNumberPicture(const CPicture& strip, std::int32_t value);

}  // namespace quill
