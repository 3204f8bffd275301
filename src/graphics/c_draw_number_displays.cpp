// The number displays: a variable's value in digit pictures (opcode 140) or as a gauge, the part
// of a picture in proportion to it (141 from the right, 142 from the left). A display is named by
// its kind and position and shown again by the same command. Their sprites are found by the
// picture they show: their picture numbers are made up from the position and may equal another
// display's or an archive picture's.
#include <algorithm>
#include <cmath>

#include "archive/lzw.h"
#include "graphics/c_draw.h"
#include "graphics/picture_builders.h"
#include "graphics/update_rect_queue.h"

namespace quill {
namespace {

constexpr int kGaugeFull = 1000;

// Shows the display holding value; false when there is nothing to show it with (the display
// then goes).
bool DrawNumberDisplay(CDraw& draw, LZW& lzw, UpdateRectQueue& queue, NumberDisplay& d,
                       std::int32_t value) {
  lzw.LoadPicture(d.pictureNumber, 0, 0);
  const PicturePtr source = lzw.GetCachedPicture(d.pictureNumber);
  PicturePtr shown;
  if (source && d.kind == NumberDisplayList::kNumber) {
    shown = BuildNumberPicture(*source, value);
    if (shown) {
      shown->number = kCapturedPicture;
      shown->PlaceAt(d.x - shown->width, d.y);
    }
  } else if (source) {
    // A copy of its own: the gauge cuts it to its value, which a cached picture shown
    // elsewhere must not see.
    shown = std::make_shared<CPicture>(*source);
    const int w = shown->width;
    const double fraction = value < kGaugeFull ? static_cast<double>(value) / kGaugeFull : 1.0;
    // Values below 0 show nothing rather than a rectangle turned inside out.
    const int part = std::max(0, static_cast<int>(std::trunc(fraction * w)));
    const bool toRight = d.kind == NumberDisplayList::kGaugeToRight;
    shown->PlaceAt(toRight ? d.x - w : d.x, d.y);
    shown->rect.SetRect(toRight ? Rect{d.x - part, d.y, d.x, d.y + shown->height}
                                : Rect{d.x, d.y, d.x + part, d.y + shown->height});
    shown->keepsOwnRect = 1;
    shown->clipActive = 1;
    shown->drawRect = shown->rect.AsRect();
  }
  if (!shown)
    return false;
  d.picture = shown;
  const int key = NumberDisplayList::Key(d.kind, d.x, d.y);
  d.sprite = draw.AddSprite(shown, key, shown->x, shown->y, draw.TopLayer(), kNoOwner, 1,
                            kStageSettled, -1);
  draw.RedrawPictureArea(*shown);
  const Rect whole{shown->x, shown->y, shown->x + shown->width, shown->y + shown->height};
  const PictureRect wholeRect{whole.left, whole.top, whole.right, whole.bottom, {0, 0, 0}};
  if (d.kind == NumberDisplayList::kNumber) {
    // A number that got shorter has its old, wider area drawn again once.
    if (d.rememberedArea.right - d.rememberedArea.left < whole.Width())
      d.rememberedArea = wholeRect;
    draw.RedrawRect(d.rememberedArea.AsRect());
    queue.Push(d.rememberedArea.AsRect());
  } else {
    // A gauge turned the other way stands elsewhere: the area it left is drawn again.
    const Rect left = d.rememberedArea.AsRect();
    if (!left.IsEmpty() && !(left == whole)) {
      draw.RedrawRect(left);
      queue.Push(left);
    }
    draw.RedrawRect(whole);
    queue.Push(whole);
  }
  d.rememberedArea = wholeRect;
  return true;
}

}  // namespace

void CDraw::EraseSpriteShowing(const CPicture* picture) {
  if (picture == nullptr)
    return;
  for (auto it = WalkBegin(); it != WalkEnd(); ++it) {
    if (it->second.picture.get() == picture) {
      EraseEntry(it);
      return;
    }
  }
}

int CDraw::RemoveSpriteShowing(const CPicture& picture) {
  SetClipFromPicture(picture);
  return EraseAndRedrawClip([&](const SpriteRecord& r) { return r.picture.get() == &picture; });
}

void CDraw::ShowNumberDisplay(LZW& lzw, UpdateRectQueue& queue, const NumberDisplay& shown,
                              std::int32_t value) {
  NumberDisplay* d = numberDisplays.Find(shown.kind, shown.x, shown.y);
  const bool gauge = shown.kind != NumberDisplayList::kNumber;
  if (shown.variable == -1 || (gauge && value == 0)) {
    if (d == nullptr)
      return;
    if (d->picture && RemoveSpriteShowing(*d->picture) != -1)
      queue.Push(clipRect);
    numberDisplays.Remove(*d);
    return;
  }
  if (d != nullptr)
    EraseSpriteShowing(d->picture.get());
  else
    d = &numberDisplays.Add(shown.kind, shown.x, shown.y);
  d->kind = shown.kind;
  d->variable = shown.variable;
  d->pictureNumber = shown.pictureNumber;
  if (!DrawNumberDisplay(*this, lzw, queue, *d, value))
    numberDisplays.Remove(*d);
}

void CDraw::ResetNumberDisplays(UpdateRectQueue& queue) {
  for (NumberDisplay* d : numberDisplays.All()) {
    if (d->picture && RemoveSpriteShowing(*d->picture) != -1)
      queue.Push(clipRect);
  }
  numberDisplays.Clear();
}

void CDraw::RestoreNumberDisplays(LZW& lzw, UpdateRectQueue& queue,
                                  const std::function<std::int32_t(std::int32_t)>& valueOf) {
  const std::vector<NumberDisplay*> displays = numberDisplays.All();
  // A loaded scene lists the displays' old sprites under their made-up numbers: they are
  // replaced by the ones shown now.
  for (const NumberDisplay* d : displays) {
    const int key = NumberDisplayList::Key(d->kind, d->x, d->y);
    std::erase_if(displayList, [&](const auto& entry) {
      return entry.second.owner == kNoOwner && entry.second.pictureNumber == key;
    });
  }
  for (NumberDisplay* d : displays) {
    d->picture.reset();
    d->rememberedArea = {};
    if (!DrawNumberDisplay(*this, lzw, queue, *d, valueOf(d->variable)))
      numberDisplays.Remove(*d);
  }
}

}  // namespace quill
