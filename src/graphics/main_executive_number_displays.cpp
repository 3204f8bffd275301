// The number-display commands: a variable's value in digit pictures (opcode 140) or as a gauge,
// the part of a picture in proportion to it (141 from the right, 142 from the left). A display
// is named by its kind and position and shown again by the same command.
#include <cmath>

#include "script/main_executive.h"

namespace quill {
namespace {

constexpr int kGaugeFull = 1000;

}  // namespace

void MainExecutive::CmdShowNumber() {
  CmdShowNumberDisplay(NumberDisplayList::kNumber);
}

void MainExecutive::CmdShowNumber2() {
  CmdShowNumberDisplay(NumberDisplayList::kGaugeToRight);
}

void MainExecutive::CmdShowNumber3() {
  CmdShowNumberDisplay(NumberDisplayList::kGaugeToLeft);
}

void MainExecutive::CmdShowNumberDisplay(int kind) {
  ReadNumberArg("");
  ReadNumberArg("");
  ReadVariableArg("");
  ReadNumberArg("");
  const std::int32_t x = operands.numberArgs[0];
  const std::int32_t y = operands.numberArgs[1];
  const std::int32_t v = operands.variableArgs[0];
  const std::int32_t picture = operands.numberArgs[2];
  NumberDisplayList& list = draw.numberDisplays;
  NumberDisplay* d = list.Find(kind, x, y);
  const bool gauge = kind != NumberDisplayList::kNumber;
  if (v == -1 || (gauge && GetVariable(v) == 0)) {
    if (d != nullptr)
      TakeNumberDisplayOff(*d);
    return;
  }
  if (d != nullptr)
    draw.EraseSpriteShowing(d->picture.get());
  else
    d = &list.Add(kind, x, y);
  d->kind = kind;
  d->variable = v;
  d->pictureNumber = picture;
  ShowNumberDisplay(*d);
}

void MainExecutive::TakeNumberDisplayOff(NumberDisplay& d) {
  if (d.picture && draw.RemoveSpriteShowing(*d.picture) != -1)
    QueueDirtyRect(draw.clipRect);
  draw.numberDisplays.Remove(d);
}

void MainExecutive::ShowNumberDisplay(NumberDisplay& d) {
  lzw.LoadPicture(d.pictureNumber, 0, 0);
  const PicturePtr source = lzw.GetCachedPicture(d.pictureNumber);
  const std::int32_t value = GetVariable(d.variable);
  PicturePtr shown;
  if (source && d.kind == NumberDisplayList::kNumber) {
    shown = CDraw::BuildNumberPicture(*source, value);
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
  if (!shown) {
    // Nothing to show it with: the display goes.
    draw.numberDisplays.Remove(d);
    return;
  }
  d.picture = shown;
  const int key = NumberDisplayList::Key(d.kind, d.x, d.y);
  d.sprite = draw.AddSprite(shown, key, shown->x, shown->y, draw.layerCount - 1, kNoOwner, 1,
                            kStageSettled, -1);
  draw.RedrawPictureArea(*shown);
  if (d.kind == NumberDisplayList::kNumber) {
    // A number that got shorter has its old, wider area drawn again once.
    const Rect now{shown->x, shown->y, shown->x + shown->width, shown->y + shown->height};
    const PictureRect nowRect{now.left, now.top, now.right, now.bottom, {0, 0, 0}};
    if (d.rememberedArea.right - d.rememberedArea.left < now.Width())
      d.rememberedArea = nowRect;
    draw.RedrawRect(d.rememberedArea.AsRect());
    QueueDirtyRect(d.rememberedArea.AsRect());
    d.rememberedArea = nowRect;
  } else {
    const Rect whole{shown->x, shown->y, shown->x + shown->width, shown->y + shown->height};
    // A gauge turned the other way stands elsewhere: the area it left is drawn again.
    const Rect left = d.rememberedArea.AsRect();
    if (!left.IsEmpty() && !(left == whole)) {
      draw.RedrawRect(left);
      QueueDirtyRect(left);
    }
    d.rememberedArea = {whole.left, whole.top, whole.right, whole.bottom, {0, 0, 0}};
    draw.RedrawRect(whole);
    QueueDirtyRect(whole);
  }
}

void MainExecutive::ResetNumberDisplays() {
  for (NumberDisplay* d : draw.numberDisplays.All()) {
    if (d->picture && draw.RemoveSpriteShowing(*d->picture) != -1)
      QueueDirtyRect(draw.clipRect);
  }
  draw.numberDisplays.Clear();
}

void MainExecutive::RestoreNumberDisplays() {
  const std::vector<NumberDisplay*> displays = draw.numberDisplays.All();
  // A loaded scene lists the displays' old sprites under their made-up numbers: they are
  // replaced by the ones shown now.
  for (const NumberDisplay* d : displays) {
    const int key = NumberDisplayList::Key(d->kind, d->x, d->y);
    std::erase_if(draw.displayList, [&](const auto& entry) {
      return entry.second.owner == kNoOwner && entry.second.pictureNumber == key;
    });
  }
  for (NumberDisplay* d : displays) {
    d->picture.reset();
    d->rememberedArea = {};
    ShowNumberDisplay(*d);
  }
}

}  // namespace quill
