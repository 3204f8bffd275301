// The message window's button bar put back with the playback of its animated buttons.
#include "script/main_executive.h"

namespace quill {

// The wait icon is stepped before the button bar test, so it advances even in a window that has no
// bar. Sprites are then added for the buttons, the base set and the static sets, in that order.
void MainExecutive::RedrawTextWindowButtons() {
  if (!textWin.Shown())
    return;
  textWin.StepWaitIcon(draw, lzw, frameMs, updateRects);
  if (!textWin.IsButtonBar())
    return;
  GGClickableMap& bar = textWin.CurrentBar();
  const auto layerOf = [](const AnimationSet& s) {
    const auto layer = s.placementLayers.find(s.placement);
    return layer == s.placementLayers.end() ? -1 : layer->second;
  };
  const auto add = [&](AnimationSet& s, int picture) {
    if (picture < 0)
      return;
    const auto at = s.placementPositions.find(s.placement);
    const auto [x, y] = at != s.placementPositions.end() ? at->second : std::pair{0, 0};
    draw.AddSprite(lzw, picture, x, y, layerOf(s), s.number, 1, kStageSettled, -1);
  };
  for (const auto& b : bar.buttons) {
    AnimationSet* s = draw.OwnerSet(b->set);
    if (s == nullptr)
      continue;
    const auto [x, y] = s->SetPlacement(s->placement);
    const int p = s->GetEventPicture(0);
    const int layer = layerOf(*s);
    // A button needs a layer above 0, so a placement without one (-1 from layerOf) adds no sprite
    // here, while add passes that -1 on for the base and static sets. Playback below does not
    // depend on this test.
    if (b->drawnFlag == 1 && p >= 0 && layer > 0) {
      draw.AddSprite(lzw, p, x, y, layer, s->number, 1, kStageSettled, -1);
      s->shownFlag = 1;
    }
    if (s->animatedFlag == 1)
      playingSets.StartSetPlayback(draw, lzw, *s);
  }
  if (AnimationSet* base = draw.OwnerSet(bar.baseSet); base != nullptr && bar.baseSet != -1) {
    base->SetPlacement(base->placement);
    add(*base, base->GetEventPicture(0));
  }
  for (const std::int32_t t : bar.staticSets) {
    AnimationSet* s = draw.OwnerSet(t);
    if (s == nullptr)
      continue;
    // Static sets get no SetPlacement call; their record of a placement change is cleared here
    // instead.
    s->previousPlacement = -1;
    s->placementChangedFlag = 0;
    add(*s, s->GetEventPicture(0));
  }
}

}  // namespace quill
