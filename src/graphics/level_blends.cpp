// The level blends of the action sequences: a picture drawn at a level 0-255 in one of four
// modes, ignoring grey and the alpha cut.
#include <algorithm>

#include "graphics/alpha_rows.h"
#include "graphics/c_draw.h"
#include "graphics/clip_rows.h"
#include "graphics/pixel_ops.h"

namespace quill {
namespace {

enum class Coverage { kAll, kOpaqueFlags, kAlpha, kNone };

Coverage CoverageOf(std::uint8_t flags) {
  if ((flags & kPictureTransparent) == 0)
    return Coverage::kAll;
  if ((flags & kPictureFlagPlanes) == 0)
    return Coverage::kNone;
  return (flags & kPictureAlphaPlane) != 0 ? Coverage::kAlpha : Coverage::kOpaqueFlags;
}

// The mode value v of source s over destination d.
int ModeValue(int mode, int s, int d) {
  switch (mode) {
    case 1:
      return pixel::Screen(s, d);
    case 2:
      return (s * d) / 256;
    default:
      if (s + d > 255)
        return 255;
      return s == 0 ? 0 : d / (255 - d);
  }
}

// One channel; alpha < 0 for a pixel drawn without alpha.
int LevelChannel(int mode, int s, int d, int level, int alpha) {
  if (mode == 0) {
    if (alpha < 0)
      return pixel::Blend(d, s, level);
    return d + (((((s - d) * alpha) >> 8) * level) >> 8);
  }
  const int t = static_cast<std::uint8_t>(pixel::Blend(d, ModeValue(mode, s, d), level));
  return alpha < 0 ? t : pixel::Blend(d, t, alpha);
}

}  // namespace

void CDraw::BlendLevel(CPicture& picture, int level, int mode) {
  picture.rect.SetRect(
      {picture.x, picture.y, picture.x + picture.width, picture.y + picture.height});
  const Coverage coverage = CoverageOf(picture.flags);
  if (coverage == Coverage::kNone || !picture.HasPlanesForFlags() || !ClipToScreen(picture))
    return;
  const TransitionClip& c = transitionClip;
  const int count = c.columnEnd - c.columnStart;
  const std::uint8_t* colour = picture.colourPlane.data();
  const std::uint8_t* alpha = picture.alphaPlane.data();
  const std::uint8_t* opaque = picture.opaqueFlags.data();
  const std::uint8_t* blend = picture.blendFlags.data();
  // Mode 0 at a byte's level takes the vector rows.
  const bool rows = mode == 0 && level >= 0 && level <= 255;
  // The rows may run after this returns (in a redraw's batch): they take copies.
  ForEachRow(*rowWorkers, c, pixels, [=](std::uint8_t* d, std::size_t s, std::size_t f, int) {
    if (rows) {
      if (coverage == Coverage::kAll)
        alpha_rows::Level(d, colour + s, count, level);
      else if (coverage == Coverage::kOpaqueFlags)
        alpha_rows::LevelMasked(d, colour + s, opaque + f, count, level);
      else
        alpha_rows::LevelAlpha(d, colour + s, alpha + s, opaque + f, blend + f, count, level);
      return;
    }
    for (int i = 0; i < count; ++i) {
      std::uint8_t* p = d + 3 * i;
      const std::uint8_t* q = colour + s + 3 * i;
      const std::size_t fi = f + static_cast<std::size_t>(i);
      bool withAlpha = false;
      if (coverage == Coverage::kAlpha && blend[fi] != 0)
        withAlpha = true;
      else if (coverage != Coverage::kAll && opaque[fi] == 0)
        continue;
      for (int k = 0; k < 3; ++k) {
        const int a = withAlpha ? alpha[s + 3 * i + k] : -1;
        p[k] = static_cast<std::uint8_t>(LevelChannel(mode, q[k], p[k], level, a));
      }
    }
  });
}

void CDraw::BlendNormal(CPicture& picture, int level) {
  BlendLevel(picture, level, 0);
}
void CDraw::BlendScreen(CPicture& picture, int level) {
  BlendLevel(picture, level, 1);
}
void CDraw::BlendMultiply(CPicture& picture, int level) {
  BlendLevel(picture, level, 2);
}
void CDraw::BlendQuotient(CPicture& picture, int level) {
  BlendLevel(picture, level, 3);
}

void CDraw::DrawWithBlend(int level, int mode, CPicture& picture) {
  // Levels come from sequence data; outside 0-255 they are held to it.
  level = std::clamp(level, 0, 255);
  if (level == 0)
    return;
  switch (mode) {
    case 0:
      if (level >= 255)
        DrawPicture(picture);
      else
        BlendNormal(picture, level);
      break;
    case 1:
      BlendScreen(picture, level);
      break;
    case 2:
      BlendMultiply(picture, level);
      break;
    case 3:
      BlendQuotient(picture, level);
      break;
    default:
      break;
  }
}

}  // namespace quill
