// The blits that draw a picture into the back buffer: opaque, through the opaque flags, and
// through both flag planes with per-channel alpha; each clipped to the screen or to the
// picture's draw rectangle, in the picture's composite mode or in grey.
#include <algorithm>
#include <array>
#include <cstring>

#include "graphics/alpha_rows.h"
#include "graphics/c_draw.h"
#include "graphics/clip_rows.h"
#include "graphics/pixel_ops.h"

namespace quill {
namespace {

// The three channels are treated alike, so the row runs as count * 3 separate bytes. M is fixed at
// compile time, which keeps the choice of mode out of the loop.
template <int M>
void CompositeRow(std::uint8_t* d, const std::uint8_t* s, int count) {
  for (int i = 0; i < count * 3; ++i)
    d[i] = static_cast<std::uint8_t>(pixel::Composite<M>(s[i], d[i]));
}

// Flags advance one byte per pixel while colours advance three, so one flag decides all three
// channels.
template <int M>
void CompositeMaskedRow(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* opaque,
                        int count) {
  for (int i = 0; i < count; ++i) {
    if (opaque[i] == 0)
      continue;
    for (int c = 0; c < 3; ++c)
      d[3 * i + c] = static_cast<std::uint8_t>(pixel::Composite<M>(s[3 * i + c], d[3 * i + c]));
  }
}

// The blend flag is tested first, so a pixel with both flags set is blended. With neither flag set
// the destination keeps its bytes.
template <int M>
void AlphaRowComposite(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a,
                       const std::uint8_t* opaque, const std::uint8_t* blend, int count) {
  for (int i = 0; i < count; ++i) {
    std::uint8_t* p = d + 3 * i;
    const std::uint8_t* q = s + 3 * i;
    if (blend[i] != 0) {
      for (int c = 0; c < 3; ++c) {
        // Both calls read the old p[c] before the assignment: once as input to the composite, once
        // as the ground that the result is blended over with that channel's own alpha.
        p[c] = static_cast<std::uint8_t>(
            pixel::Blend(p[c], pixel::Composite<M>(q[c], p[c]), a[3 * i + c]));
      }
    } else if (opaque[i] != 0) {
      for (int c = 0; c < 3; ++c)
        p[c] = static_cast<std::uint8_t>(pixel::Composite<M>(q[c], p[c]));
    }
  }
}

}  // namespace

Rect CDraw::IntersectRects(const Rect& a, const Rect& b) {
  return platform::IntersectRect(a, b);
}

// Turns the visible part of the picture into the start offsets and row skips that ForEachRow walks
// by. False means that nothing overlaps or there is no back buffer, and the blits then stop before
// touching a row.
bool CDraw::ClipArea(const CPicture& p, const Rect& area) {
  transitionClip.Clear();
  const Rect v = platform::IntersectRect(area, {p.x, p.y, p.x + p.width, p.y + p.height});
  if (v.IsEmpty() || pixels == nullptr)
    return false;
  TransitionClip& c = transitionClip;
  const int visible = v.Width();
  c.columnStart = v.left - p.x;
  c.columnEnd = v.right - p.x;
  // Picture rows are counted from the bottom. A picture 100 high at y = -10 on a screen 480 high
  // is visible from 0 to 90, so rowStart is 0 and rowEnd 90: the ten rows cut off at the top are
  // the last ones in the plane.
  c.rowStart = p.height - (v.bottom - p.y);
  c.rowEnd = p.height - (v.top - p.y);
  // Flag offsets count pixels, source offsets bytes. Column 5 of row 2 in a picture 100 wide is
  // flag 205 and source byte 615.
  c.flagStart = c.rowStart * p.width + c.columnStart;
  c.sourceStart = c.flagStart * 3;
  // The back buffer is bottom-up too: with v.bottom at 90 of 480, writing starts at buffer row
  // 390.
  c.destStart = ((screenHeight - v.bottom) * screenWidth + v.left) * 3;
  // Each skip leads from the end of one visible run to the start of the next: 200 visible pixels
  // on a screen 640 wide leave 1320 bytes.
  c.destRowSkip = (screenWidth - visible) * 3;
  c.sourceRowSkip = (p.width - visible) * 3;
  c.flagRowSkip = p.width - visible;
  return true;
}

bool CDraw::ClipToScreen(const CPicture& picture) {
  return ClipArea(picture, {0, 0, screenWidth, screenHeight});
}

// Unless the picture keeps its own rectangle, the draw rectangle serves for one draw: clipActive
// is cleared here even when nothing turns out to be visible. Callers must therefore read
// clipActive before this call.
bool CDraw::ClipToDrawRect(CPicture& picture) {
  const Rect area = IntersectRects(picture.drawRect, {0, 0, screenWidth, screenHeight});
  if (picture.keepsOwnRect == 0)
    picture.clipActive = 0;
  return ClipArea(picture, area);
}

void CDraw::DrawPicture(CPicture& picture) {
  if (picture.number == -1)
    return;
  // A picture whose planes do not hold what its flags promise is not drawn.
  if (!picture.HasPlanesForFlags()) {
    // No blit runs on this path, so the reset that ClipToDrawRect would do happens here. Otherwise
    // the next draw would still be clipped to the old rectangle.
    if (picture.keepsOwnRect == 0)
      picture.clipActive = 0;
    return;
  }
  const std::uint8_t f = picture.flags;
  // Without the transparent flag the other planes are ignored. A transparent picture without flag
  // planes draws nothing.
  if ((f & kPictureTransparent) == 0)
    BlitOpaque(picture);
  else if ((f & kPictureFlagPlanes) != 0)
    (f & kPictureAlphaPlane) != 0 ? BlitAlpha(picture) : BlitMasked(picture);
}

// Returns 1 once the picture has been handed to DrawPicture, and 0 when its rectangle misses the
// clip. Outside a partial redraw, or with an all-zero rectangle, it draws nothing and returns
// clipActive unchanged.
int CDraw::DrawPictureClipped(CPicture& picture) {
  if (partialRedraw == 0 || picture.rect.AsRect() == Rect{})
    return picture.clipActive;
  picture.drawRect = picture.keepsOwnRect != 0 ? picture.rect.AsRect()
                                               : IntersectRects(clipRect, picture.rect.AsRect());
  if (picture.drawRect.IsEmpty()) {
    picture.clipActive = 0;
    return 0;
  }
  // Must be set before DrawPicture, because the blits choose between drawRect and the whole screen
  // by it. It may be 0 again afterwards, hence the constant result.
  picture.clipActive = 1;
  DrawPicture(picture);
  return 1;
}

void CDraw::BlitOpaque(CPicture& picture) {
  const bool visible = picture.clipActive != 0 ? ClipToDrawRect(picture) : ClipToScreen(picture);
  if (!visible)
    return;
  const std::uint8_t* colour = picture.colourPlane.data();
  const int mode = picture.compositeMode;
  // The lambda takes plain pointers and copies of the settings, so no row reads the picture or
  // this object again. The planes must not be resized while the rows run.
  ForEachRow(*rowWorkers, transitionClip, pixels,
             [colour, mode, grey = grayscaleActive](std::uint8_t* d, std::size_t s, std::size_t,
                                                    int count) {
               const std::uint8_t* src = colour + s;
               // Grey comes before the mode, so a grey picture ignores its composite mode.
               if (grey != 0) {
                 alpha_rows::GreyCopy(d, src, count);
                 return;
               }
               switch (mode) {
                 case 0:
                   std::memcpy(d, src, static_cast<std::size_t>(count) * 3);
                   break;
                 case 1:
                   CompositeRow<1>(d, src, count);
                   break;
                 case 2:
                   CompositeRow<2>(d, src, count);
                   break;
                 case 3:
                   CompositeRow<3>(d, src, count);
                   break;
                 // A mode outside 0 to 3 leaves the destination row as it was.
                 default:
                   break;
               }
             });
}

void CDraw::BlitMasked(CPicture& picture) {
  const bool visible = picture.clipActive != 0 ? ClipToDrawRect(picture) : ClipToScreen(picture);
  if (!visible)
    return;
  const std::uint8_t* colour = picture.colourPlane.data();
  const std::uint8_t* opaque = picture.opaqueFlags.data();
  const int mode = picture.compositeMode;
  // Here the row needs both offsets: s in bytes for the colours, f in pixels for the flags.
  ForEachRow(*rowWorkers, transitionClip, pixels,
             [colour, opaque, mode, grey = grayscaleActive](std::uint8_t* d, std::size_t s,
                                                            std::size_t f, int count) {
               const std::uint8_t* src = colour + s;
               const std::uint8_t* o = opaque + f;
               if (grey != 0) {
                 alpha_rows::GreyMasked(d, src, o, count);
                 return;
               }
               switch (mode) {
                 case 0:
                   alpha_rows::MaskedCopy(d, src, o, count);
                   break;
                 case 1:
                   CompositeMaskedRow<1>(d, src, o, count);
                   break;
                 case 2:
                   CompositeMaskedRow<2>(d, src, o, count);
                   break;
                 case 3:
                   CompositeMaskedRow<3>(d, src, o, count);
                   break;
                 default:
                   break;
               }
             });
}

// One treatment is chosen per row, in the order grey, alpha cut, composite mode. Grey therefore
// drops both the cut and the mode, and a cut drops the mode.
void CDraw::BlitAlpha(CPicture& picture) {
  const bool visible = picture.clipActive != 0 ? ClipToDrawRect(picture) : ClipToScreen(picture);
  if (!visible)
    return;
  const std::uint8_t* colour = picture.colourPlane.data();
  const std::uint8_t* alpha = picture.alphaPlane.data();
  const std::uint8_t* opaque = picture.opaqueFlags.data();
  const std::uint8_t* blend = picture.blendFlags.data();
  const int mode = picture.compositeMode;
  const int cut = picture.alphaCut;
  ForEachRow(*rowWorkers, transitionClip, pixels,
             [colour, alpha, opaque, blend, mode, cut, grey = grayscaleActive](
                 std::uint8_t* d, std::size_t s, std::size_t f, int count) {
               const std::uint8_t* src = colour + s;
               // The alpha plane has three bytes per pixel like the colours, so it shares their
               // offset s rather than f.
               const std::uint8_t* a = alpha + s;
               const std::uint8_t* o = opaque + f;
               const std::uint8_t* b = blend + f;
               if (grey != 0) {
                 alpha_rows::Grey(d, src, a, o, b, count);
                 return;
               }
               // Zero means no cut and falls through to the modes. With a cut of 50, a blended
               // pixel with alphas 90, 100, 120 is drawn at 70.
               if (cut != 0) {
                 alpha_rows::Cut(d, src, a, o, b, count, cut);
                 return;
               }
               switch (mode) {
                 case 0:
                   alpha_rows::CopyMode(d, src, a, o, b, count);
                   break;
                 case 1:
                   AlphaRowComposite<1>(d, src, a, o, b, count);
                   break;
                 case 2:
                   AlphaRowComposite<2>(d, src, a, o, b, count);
                   break;
                 case 3:
                   AlphaRowComposite<3>(d, src, a, o, b, count);
                   break;
                 default:
                   break;
               }
             });
}

}  // namespace quill
