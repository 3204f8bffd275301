// The message window's button bar put back with the playback of its animated buttons.
#include "graphics/playing_sets.h"
#include "text/bar_buttons.h"

namespace quill {

// The wait icon is stepped for a shown window of whatever kind; the sets follow only for a
// button-bar window. They go back as buttons first, then the base set, then the static sets, each
// with its picture for event 0 at the placement it already has.
void BarButtons::PutBack(PlayingSets& playingSets, int frameMs) {
  if (!window_.Shown())
    return;
  window_.StepWaitIcon(draw_, lzw_, frameMs, queue_);
  if (!window_.IsButtonBar())
    return;
  GGClickableMap& bar = window_.CurrentBar();
  // A placement without a layer gives -1. The layer test in the button loop turns such a set away,
  // while the base and static sets are added even so.
  const auto layerOf = [](const AnimationSet& s) {
    const auto layer = s.placementLayers.find(s.placement);
    return layer == s.placementLayers.end() ? -1 : layer->second;
  };
  const auto add = [&](AnimationSet& s, int picture) {
    if (picture < 0)
      return;
    const auto at = s.placementPositions.find(s.placement);
    const auto [x, y] = at != s.placementPositions.end() ? at->second : std::pair{0, 0};
    draw_.AddSprite(lzw_, picture, x, y, layerOf(s), s.number, 1, kStageSettled, -1);
  };
  for (const auto& b : bar.Buttons()) {
    AnimationSet* s = draw_.OwnerSet(b->set);
    if (s == nullptr)
      continue;
    const auto [x, y] = s->SetPlacement(s->placement);
    const int p = s->GetEventPicture(0);
    const int layer = layerOf(*s);
    if (b->drawnFlag == 1 && p >= 0 && layer > 0) {
      draw_.AddSprite(lzw_, p, x, y, layer, s->number, 1, kStageSettled, -1);
      s->shownFlag = 1;
    }
    // This does not depend on the test above: an animated set starts playing even when its button
    // was not drawn.
    if (s->animatedFlag == 1)
      playingSets.StartSetPlayback(draw_, lzw_, *s);
  }
  if (AnimationSet* base = draw_.OwnerSet(bar.BaseSet()); base != nullptr && bar.BaseSet() != -1) {
    base->SetPlacement(base->placement);
    add(*base, base->GetEventPicture(0));
  }
  for (const std::int32_t t : bar.StaticSets()) {
    AnimationSet* s = draw_.OwnerSet(t);
    if (s == nullptr)
      continue;
    s->previousPlacement = -1;
    s->placementChangedFlag = 0;
    add(*s, s->GetEventPicture(0));
  }
}

}  // namespace quill
