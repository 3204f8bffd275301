// Set effects: the sprites of sets with an effect shaken or circled in place, one step per
// interval.
#include "graphics/c_draw.h"
#include "graphics/update_rect_queue.h"

namespace quill {

namespace {

// One step of an effect's motion: the offset it adds to the sprite and the phase after it.
struct EffectStep {
  int dx = 0;
  int dy = 0;
  int nextPhase = 0;
  bool moves = false;
};

EffectStep StepOf(int code, int phase, int a) {
  switch (code) {
    case 1:
    case 2: {
      if (phase != 0 && phase != 1)
        return {};
      const int d = phase == 0 ? a : -a;
      return code == 1 ? EffectStep{d, 0, 1 - phase, true} : EffectStep{0, d, 1 - phase, true};
    }
    case 3: {
      // A diamond around the start point: (0, a), (a, 0), (0, -a), (-a, 0), (0, 0).
      constexpr int kDx[] = {0, 1, -1, -1, 1};
      constexpr int kDy[] = {1, -1, -1, 1, 0};
      if (phase < 0 || phase > 4)
        return {};
      return {kDx[phase] * a, kDy[phase] * a, (phase + 1) % 5, true};
    }
    default:
      return {};
  }
}

Rect SpriteRect(const SpriteRecord& r) {
  return {r.x, r.y, r.x + r.picture->width, r.y + r.picture->height};
}

}  // namespace

int CDraw::TickSetEffects(UpdateRectQueue& queue, int ms, const WindowView& window,
                          bool& windowMet) {
  int result = 0;
  for (auto it = WalkBegin(); it != WalkEnd(); ++it) {
    SpriteRecord& r = it->second;
    if (r.owner == kNoOwner || r.owner == kFrameSpriteOwner)
      continue;
    AnimationSet* set = OwnerSet(r.owner);
    if (set == nullptr || set->effectCode == -1)
      continue;
    result = 1;
    if (IsLayerHidden(it->first) != 0)
      continue;
    set->effectElapsed += ms;
    if (set->effectElapsed < set->effectInterval)
      continue;
    set->effectElapsed = 0;
    const EffectStep step = StepOf(set->effectCode, set->effectPhase, set->effectAmplitude);
    if (step.moves)
      set->effectPhase = step.nextPhase;
    if (!r.picture)
      continue;
    // The area the sprite leaves and the one it takes are drawn again and shown.
    const Rect before = SpriteRect(r);
    r.x += step.dx;
    r.y += step.dy;
    const Rect area = IntersectRects(platform::UnionRect(before, SpriteRect(r)),
                                     {0, 0, screenWidth, screenHeight});
    RedrawRect(area);
    queue.Push(area);
    if (!platform::IntersectRect(area, window.rect).IsEmpty())
      windowMet = true;
  }
  FinishLayerWalk();
  return result;
}

void CDraw::PutSetBackFromEffect(UpdateRectQueue& queue, const AnimationSet& set) {
  if (set.effectCode == -1 || set.placement == -1)
    return;
  const auto [x, y] = set.PlacementPosition(set.placement);
  for (auto& [layer, r] : displayList) {
    if (r.owner != set.number || !r.picture || (r.x == x && r.y == y))
      continue;
    const Rect before = SpriteRect(r);
    r.x = x;
    r.y = y;
    const Rect area = IntersectRects(platform::UnionRect(before, SpriteRect(r)), ScreenRect());
    RedrawRect(area);
    queue.Push(area);
    return;
  }
}

}  // namespace quill
