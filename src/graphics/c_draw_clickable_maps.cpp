// Clickable maps on screen: every picture of a map is a sprite owned by one of its sets. A set
// in a clip state shows its state picture and starts its playback; the set tick shows the
// frames.
#include <algorithm>

#include "archive/lzw.h"
#include "graphics/c_draw.h"
#include "graphics/gg_clickable_map.h"

namespace quill {

namespace {

bool Drawable(const GGClickableMap& map, const BottonGG& b, int enabledOnly) {
  (void)map;
  return enabledOnly != 1 || b.enabledFlag == 1;
}

// Draws set in (state, placement) as its sprite with the map's transparency, starting the
// playback of a clip state (raising started); the sprite's picture, null when the set or its
// state has none.
PicturePtr DrawMapPair(CDraw& draw, int& started, const GGClickableMap& map, LZW& lzw, int set,
                       int state, int placement, int shown, int stage) {
  AnimationSet* s = draw.OwnerSet(set);
  if (s == nullptr)
    return nullptr;
  const int picture = s->SelectState(state);
  const auto [x, y] = s->SetPlacement(placement);
  s->mapFlag = map.BarFlag();
  if (s->animatedFlag == 1) {
    // The frames of the clip shown before go first, whether the pair is drawn now or staged.
    draw.StopSetAnimation(lzw, *s, nullptr, 0);
    draw.StartSetPlayback(lzw, *s, started);
  }
  if (picture < 0)
    return nullptr;
  const auto layer = s->placementLayers.find(placement);
  SpriteRecord r =
      draw.AddSprite(lzw, picture, x, y, layer == s->placementLayers.end() ? 0 : layer->second, set,
                     shown, stage, -1);
  if (r.picture)
    r.picture->alphaCut = map.Transparency();
  return r.picture;
}

void JoinMapRect(const CDraw& draw, GGClickableMap& map, const Rect& r) {
  map.JoinDrawnRect(r, {0, 0, draw.Width(), draw.Height()});
}

// Draws the pairs at once, redrawing and joining each picture's rectangle to the map's.
void DrawMapPairsNow(CDraw& draw, int& started, GGClickableMap& map, LZW& lzw, BottonGG& button,
                     const std::vector<std::int32_t>& states,
                     const std::vector<std::int32_t>& placements) {
  for (std::size_t i = 0; i < states.size() && i < placements.size(); ++i) {
    const PicturePtr picture = DrawMapPair(draw, started, map, lzw, button.set, states[i],
                                           placements[i], 1, kStageSettled);
    if (AnimationSet* s = draw.OwnerSet(button.set))
      s->shownFlag = 1;
    button.drawnFlag = 1;
    if (picture) {
      draw.RedrawPictureArea(*picture);
      JoinMapRect(draw, map, picture->rect.AsRect());
    }
  }
}

// Takes the set's sprite off once per placement, each made current first; the removed pictures'
// rectangles join the map's when grow is set. The number of sprites taken off.
int TakeMapSetOff(CDraw& draw, GGClickableMap& map, LZW& lzw, int set,
                  const std::vector<std::int32_t>& placements, bool grow) {
  AnimationSet* s = draw.OwnerSet(set);
  int removed = 0;
  if (s == nullptr)
    return removed;
  for (const std::int32_t placement : placements) {
    s->SetPlacement(placement);
    const SpriteRecord r = draw.FindSprite(s->GetEventPicture(1), set);
    if (r.picture == nullptr)
      continue;
    if (s->animatedFlag == 1) {
      draw.StopSetAnimation(lzw, *s, nullptr, 0);
      s->playback.Reset();
    }
    // Buttons may share a cached picture: clear where this sprite stands.
    r.PlacePicture();
    const PicturePtr picture = r.picture;
    draw.RemoveSprite(r, lzw);
    ++removed;
    if (grow)
      JoinMapRect(draw, map, picture->rect.AsRect());
  }
  return removed;
}

// The pairs a button shows: its auto pairs in auto mode when it has them, else those of its
// state, with its auto-pair sprites taken off outside auto mode.
std::pair<std::vector<std::int32_t>, std::vector<std::int32_t>> ButtonPairs(
    CDraw& draw, GGClickableMap& map, LZW& lzw, const BottonGG& button, int autoMode, bool grow) {
  if (autoMode != 0 && !button.autoStates.empty())
    return {button.autoStates, button.autoPlacements};
  if (autoMode == 0)
    TakeMapSetOff(draw, map, lzw, button.set, button.autoPlacements, grow);
  return {button.GetStateList(), button.GetPlacementList()};
}

}  // namespace

void CDraw::ShowClickableMap(GGClickableMap& map, LZW& lzw, int enabledOnly, int autoMode) {
  std::vector<std::int32_t> fixed = map.StaticSets();
  if (map.BaseSet() != -1)
    fixed.push_back(map.BaseSet());
  PicturePtr last;
  for (const std::int32_t set : fixed) {
    if (PicturePtr picture =
            DrawMapPair(*this, setsStarted, map, lzw, set, 1, 0, 1, kStageSettled)) {
      RedrawPictureArea(*picture);
      last = std::move(picture);
    }
  }
  map.SetDrawnRect(last ? last->rect : PictureRect{});
  for (const auto& b : map.Buttons()) {
    if (!Drawable(map, *b, enabledOnly))
      continue;
    const auto [states, placements] = ButtonPairs(*this, map, lzw, *b, autoMode, true);
    if (AnimationSet* s = OwnerSet(b->set))
      s->mapFlag = map.BarFlag();
    b->drawnFlag = 0;
    DrawMapPairsNow(*this, setsStarted, map, lzw, *b, states, placements);
  }
}

void CDraw::StageClickableMapShow(GGClickableMap& map, LZW& lzw, int enabledOnly, int autoMode) {
  transitionRunning = 0;
  map.MarkDrawn();
  if (map.BaseSet() != -1)
    DrawMapPair(*this, setsStarted, map, lzw, map.BaseSet(), 1, 0, 0, kStageAppear);
  for (const std::int32_t set : map.StaticSets())
    DrawMapPair(*this, setsStarted, map, lzw, set, 1, 0, 0, kStageAppear);
  for (std::size_t i = 0; i < map.OverlayCount(); ++i)
    DrawMapPair(*this, setsStarted, map, lzw, map.OverlaySets()[i], map.OverlayStates()[i],
                map.OverlayPlacements()[i], 0, kStageAppear);
  for (const auto& b : map.Buttons()) {
    if (!Drawable(map, *b, enabledOnly))
      continue;
    const auto [states, placements] = ButtonPairs(*this, map, lzw, *b, autoMode, false);
    b->drawnFlag = 0;
    for (std::size_t i = 0; i < states.size() && i < placements.size(); ++i) {
      DrawMapPair(*this, setsStarted, map, lzw, b->set, states[i], placements[i], 0, kStageAppear);
      b->drawnFlag = 1;
    }
  }
}

void CDraw::StageClickableMapHide(GGClickableMap& map, LZW& lzw, int transition) {
  transitionRunning = 0;
  transition_.setTransitionKind = 9999;
  map.SetDefaultButton(-1);
  const auto stageOff = [&](int set, int placement, bool stop) {
    AnimationSet* s = OwnerSet(set);
    if (s == nullptr)
      return;
    const auto [x, y] = s->SetPlacement(placement);
    // A playing base or static set takes its frames off with it.
    if (stop && s->animatedFlag == 1) {
      StopSetAnimation(lzw, *s, nullptr, 0);
      s->playback.Reset();
    }
    const int picture = s->GetEventPicture(1);
    if (picture < 0)
      return;
    const auto layer = s->placementLayers.find(placement);
    AddSprite(lzw, picture, x, y, layer == s->placementLayers.end() ? 0 : layer->second, set, 0,
              kStageDisappear, -1);
  };
  if (map.BaseSet() != -1)
    stageOff(map.BaseSet(), 0, true);
  for (const std::int32_t set : map.StaticSets())
    stageOff(set, 0, true);
  for (const auto& b : map.Buttons()) {
    AnimationSet* s = OwnerSet(b->set);
    if (s != nullptr && s->shownFlag == 1) {
      const auto& placements = b->hoverStates.empty() ? b->normalPlacements : b->hoverPlacements;
      for (const std::int32_t placement : placements) {
        s->transitionCode = transition;
        stageOff(b->set, placement, false);
        b->drawnFlag = 0;
        s->shownFlag = 0;
      }
    }
    b->state = 1;
  }
}

int CDraw::SetHoverButton(GGClickableMap& map, LZW& lzw, int n, int state, int enabledOnly,
                          int autoMode) {
  if (!map.MoveHover(n, state))
    return 0;
  const int count = static_cast<int>(map.Buttons().size());
  const bool hovering = n >= 0 && n < count &&
                        Drawable(map, *map.Buttons()[static_cast<std::size_t>(n)], enabledOnly);
  for (std::size_t i = 0; i < map.OverlayCount(); ++i) {
    const int set = map.OverlaySets()[i];
    AnimationSet* s = OwnerSet(set);
    if (s == nullptr)
      continue;
    if (hovering) {
      const int picture = s->SelectState(map.OverlayStates()[i]);
      const SpriteRecord r = FindSprite(picture, set);
      if (r.picture != nullptr) {
        if (s->animatedFlag == 1) {
          StopSetAnimation(lzw, *s, nullptr, 0);
          s->playback.Reset();
        }
        r.PlacePicture();
        const PicturePtr shown = r.picture;
        RemoveSprite(r, lzw);
        RedrawPictureArea(*shown);
        JoinMapRect(*this, map, shown->rect.AsRect());
      }
      s->stateChangedFlag = 0;
      s->placementChangedFlag = 0;
    } else if (FindSprite(s->SelectState(map.OverlayStates()[i]), set).picture == nullptr) {
      // An overlay already on screen is not drawn twice.
      if (PicturePtr picture =
              DrawMapPair(*this, setsStarted, map, lzw, set, map.OverlayStates()[i],
                          map.OverlayPlacements()[i], 1, kStageSettled)) {
        RedrawPictureArea(*picture);
        s->shownFlag = 1;
        JoinMapRect(*this, map, picture->rect.AsRect());
      }
    }
  }
  for (const auto& b : map.Buttons()) {
    if (!Drawable(map, *b, enabledOnly))
      continue;
    if (autoMode != 0 && !b->autoStates.empty()) {
      DrawMapPairsNow(*this, setsStarted, map, lzw, *b, b->autoStates, b->autoPlacements);
      continue;
    }
    // A button whose auto-pair sprite went and whose state did not change (the default button
    // among them, selected for good) shows its state again rather than vanishing.
    if (TakeMapSetOff(*this, map, lzw, b->set, b->autoPlacements, true) > 0 && b->changedFlag == 0)
      DrawMapPairsNow(*this, setsStarted, map, lzw, *b, b->GetStateList(), b->GetPlacementList());
    if (b->changedFlag == 0)
      continue;
    if (b->state == 0) {
      TakeMapSetOff(*this, map, lzw, b->set, b->normalPlacements, true);
      DrawMapPairsNow(*this, setsStarted, map, lzw, *b, b->hoverStates, b->hoverPlacements);
    } else if (b->state == 1) {
      TakeMapSetOff(*this, map, lzw, b->set, b->hoverPlacements, true);
      DrawMapPairsNow(*this, setsStarted, map, lzw, *b, b->normalStates, b->normalPlacements);
    }
  }
  return 1;
}

int CDraw::PressBarButton(GGClickableMap& bar, LZW& lzw, int n) {
  if (n < 0 || static_cast<std::size_t>(n) >= bar.Buttons().size())
    return -1;
  // Taking a sprite off releases its set, so the pressed button's picture is kept here.
  bool pressedShown = false;
  Rect pressedRect{};
  for (const auto& b : bar.Buttons()) {
    AnimationSet* s = OwnerSet(b->set);
    if (s == nullptr || s->shownFlag != 1)
      continue;
    // A playing button starts over: its frames go with its sprite, and its clip is ready to
    // play again when the bar is drawn after the menu.
    if (s->animatedFlag == 1) {
      StopSetAnimation(lzw, *s, nullptr, 0);
      s->playback.Reset();
      StartSetPlayback(lzw, *s, setsStarted);
    }
    const SpriteRecord r = FindSprite(s->GetEventPicture(1), b->set);
    if (b->index == n) {
      pressedShown = true;
      if (r.picture != nullptr) {
        r.PlacePicture();
        pressedRect = r.picture->rect.AsRect();
      }
    }
    if (r.picture != nullptr) {
      r.PlacePicture();
      RemoveSprite(r, lzw);
    }
    b->drawnFlag = 0;
  }
  BottonGG& b = *bar.Buttons()[static_cast<std::size_t>(n)];
  b.state = 2;
  b.drawnFlag = 1;
  if (pressedShown && !b.selectedStates.empty()) {
    JoinMapRect(*this, bar, pressedRect);
    bar.Freeze();
  }
  return b.value;
}

}  // namespace quill
