// Per-set transitions: the change of one set is applied to the display list, and the area it
// touches is photographed before and after so that the transition runs over that area alone.
#include <tuple>

#include "archive/lzw.h"
#include "graphics/c_draw.h"
#include "graphics/clip_frames.h"

namespace quill {
namespace {

// Both snapshots sized to the part of area inside the screen.
void SizeSetSnapshots(const TransitionState& steps, const Rect& screen, const Rect& area) {
  const Rect v = platform::IntersectRect(area, screen);
  steps.newScreen->Allocate(v.left, v.top, v.Width(), v.Height());
  steps.oldScreen->Allocate(v.left, v.top, v.Width(), v.Height());
}

Rect PictureRectAt(const CPicture& p, int x, int y) {
  return {x, y, x + p.width, y + p.height};
}

}  // namespace

int CDraw::SelectSetTransitionKind(const AnimationSet& set) {
  if (transition_.setTransitionKind == kSetLeaves)
    return -1;
  if (set.stateChangedFlag == 1 && set.placementChangedFlag == 1)
    return 3;
  if (set.stateChangedFlag == 1)
    return 1;
  if (set.placementChangedFlag == 1)
    return 2;
  return 0;
}

void CDraw::BeginSetTransition(LZW& lzw, const std::function<void()>& redrawWindow) {
  AnimationSet* set = OwnerSet(transition_.transitionSetIndex);
  if (set == nullptr) {
    // Nothing to change: an empty area ends the steps without drawing.
    transition_.newScreen->Allocate(0, 0, 0, 0);
    ClipToNewScreen();
    return;
  }
  transition_.setTransitionKind = SelectSetTransitionKind(*set);
  if (set->animatedFlag == 1)
    ChangeAnimatedSetWithTransition(lzw, redrawWindow, *set);
  else
    ChangeStaticSetWithTransition(lzw, redrawWindow, *set);
  ClipToNewScreen();
}

void CDraw::ChangeStaticSetWithTransition(LZW& lzw, const std::function<void()>& redrawWindow,
                                          AnimationSet& set) {
  const auto count = static_cast<std::int32_t>(set.pictures.size());
  const auto pictureAt = [&](std::int32_t i) {
    return i >= 0 && i < count ? set.pictures[static_cast<std::size_t>(i)] : -1;
  };
  const int newPicture = pictureAt(set.state >= 0 && set.state < count ? set.state : 1);
  int oldPicture = -1;
  if (set.previousState != -1) {
    if (set.previouslyAnimatedFlag == 0) {
      oldPicture = pictureAt(set.previousState);
    } else if (set.previousState < static_cast<std::int32_t>(set.clips.size())) {
      const AnimationData* c = set.clips[static_cast<std::size_t>(set.previousState)];
      oldPicture = c->coverPicture != -1 ? c->coverPicture : c->event1Picture;
    }
  }
  const bool leftClip = set.previouslyAnimatedFlag == 1;
  set.previouslyAnimatedFlag = 0;
  ChangeSetArea(lzw, redrawWindow, set, newPicture, oldPicture, false, leftClip);
}

void CDraw::ChangeAnimatedSetWithTransition(LZW& lzw, const std::function<void()>& redrawWindow,
                                            AnimationSet& set) {
  AnimationPlayback& pb = set.playback;
  const AnimationData* clip = set.CurrentClip();
  int newPicture = -1;
  if (pb.pendingChangeFlag == 1)
    newPicture = pb.event0Picture;
  else if (clip != nullptr)
    newPicture = clip->coverPicture != -1 ? clip->coverPicture : clip->event0Picture;
  int oldPicture = newPicture;
  if (set.previousState != -1) {
    if (set.previouslyAnimatedFlag == 1) {
      if (set.previousState < static_cast<std::int32_t>(set.clips.size()))
        oldPicture = set.clips[static_cast<std::size_t>(set.previousState)]->coverPicture;
    } else if (set.previousState < static_cast<std::int32_t>(set.pictures.size())) {
      oldPicture = set.pictures[static_cast<std::size_t>(set.previousState)];
    }
  }
  if (set.previouslyAnimatedFlag == 1)
    StopSetAnimation(lzw, set, nullptr, 0);
  set.previouslyAnimatedFlag = 0;
  // A clip with an opening picture shows it first; the next tick puts the cover and starts the
  // frames at the set's state and placement.
  const bool opens = transition_.setTransitionKind != -1 && pb.event0Picture != -1;
  if (opens) {
    newPicture = pb.event0Picture;
    pb.pendingChangeFlag = 1;
  }
  const std::int32_t state = set.state;
  const std::int32_t placement = set.placement;
  const std::int32_t animated = set.animatedFlag;
  ChangeSetArea(lzw, redrawWindow, set, newPicture, oldPicture, true, false);
  if (transition_.setTransitionKind == -1)
    return;
  // Taking the old sprite off may have released the set: its selection is put back.
  set.state = state;
  set.placement = placement;
  set.animatedFlag = animated;
  if (opens) {
    pb.pendingPlacement = placement;
    pb.pendingState = state;
  }
}

void CDraw::ChangeSetArea(LZW& lzw, const std::function<void()>& redrawWindow, AnimationSet& set,
                          int newPicture, int oldPicture, bool clipTarget, bool leftClip) {
  const auto [x, y] = set.PlacementPosition(set.placement);
  const int layer = set.PlacementLayer(set.placement);
  const int kind = transition_.setTransitionKind;
  AnimationPlayback& pb = set.playback;
  const auto finish = [&](bool keepCurrent) {
    // A clip left for a still picture: its frames are in the before-image, not the after.
    if (leftClip)
      TakeOffClipFrames(*this, set, nullptr);
    redrawWindow();
    CaptureToPicture(*transition_.newScreen);
    PutPictureBack(*transition_.oldScreen);
    set.shownFlag = 1;
    set.stateChangedFlag = set.placementChangedFlag = set.previouslyAnimatedFlag = 0;
    if (keepCurrent)
      lzw.ReleaseAnimationSetPicturesKeepCurrent(set);
  };
  const auto putNew = [&](int px, int py) {
    lzw.LoadPicture(newPicture, px, py);
    PicturePtr p = lzw.GetCachedPicture(newPicture);
    AddSprite(p, newPicture, px, py, layer, set.number, 1, kStageSettled, -1);
    return p;
  };
  // A clip's closing picture stands in the set's place in the before-image: put there, its
  // area drawn and photographed, then taken off (without releasing the set) and let go of.
  const auto captureClosing = [&](int closing, int px, int py, std::int32_t key) {
    lzw.LoadPicture(closing, px, py);
    const PicturePtr c = lzw.GetCachedPicture(closing);
    SpriteRecord r;
    if (c) {
      // A cached picture stands where it was last loaded; it blends as the placement it stands
      // on, not as the one the set moves to.
      c->PlaceAt(px, py);
      r = AddSprite(c, closing, px, py, layer, set.number, 1, kStageSettled, set.number);
      const auto mode = set.placementBlendModes.find(key);
      c->compositeMode = mode != set.placementBlendModes.end() ? mode->second : 0;
      RedrawPictureArea(*c);
    }
    CaptureToPicture(*transition_.oldScreen);
    if (r.picture)
      RemoveSprite(r, lzw);
    lzw.ReleasePicture(closing);
  };

  if (kind == -1) {
    // The set's sprite may show another picture (a clip without cover shows its frames).
    SpriteRecord r = FindSprite(newPicture, set.number);
    for (auto it = WalkBegin(); it != WalkEnd() && !r.picture; ++it) {
      if (it->second.owner == set.number)
        r = it->second;
    }
    SizeSetSnapshots(transition_, ScreenRect(),
                     r.picture ? PictureRectAt(*r.picture, r.x, r.y) : Rect{});
    const int closing = clipTarget ? pb.event1Picture : -1;
    if (closing != -1) {
      if (r.picture)
        RemoveSprite(r, lzw);
      captureClosing(closing, x, y, set.placement);
    } else {
      CaptureToPicture(*transition_.oldScreen);
      if (r.picture)
        RemoveSprite(r, lzw);
    }
    redrawWindow();
    CaptureToPicture(*transition_.newScreen);
    PutPictureBack(*transition_.oldScreen);
    set.shownFlag = 0;
    lzw.ReleaseAnimationSetPictures(set);
    set.ResetState();
    return;
  }
  if (newPicture < 0) {
    // A state without a picture has nothing to show: the area stays empty.
    SizeSetSnapshots(transition_, ScreenRect(), {});
    set.shownFlag = 1;
    set.stateChangedFlag = set.placementChangedFlag = 0;
    return;
  }
  if (kind == 0) {
    set.AddPictureUse(newPicture);
    PicturePtr p = putNew(x, y);
    SizeSetSnapshots(transition_, ScreenRect(), p ? PictureRectAt(*p, x, y) : Rect{});
    CaptureToPicture(*transition_.oldScreen);
    if (p)
      RedrawPictureArea(*p);
    finish(false);
    return;
  }
  // The old sprite: the set's own (a move of placement), or the one showing the old picture.
  SpriteRecord old;
  for (auto it = WalkBegin(); it != WalkEnd() && !old.picture; ++it) {
    if (it->second.owner == set.number && (kind == 2 || it->second.pictureNumber == oldPicture))
      old = it->second;
  }
  lzw.LoadPicture(newPicture, x, y);
  const PicturePtr incoming = lzw.GetCachedPicture(newPicture);
  Rect area = incoming ? PictureRectAt(*incoming, x, y) : Rect{};
  if (old.picture)
    area = platform::UnionRect(area, PictureRectAt(*old.picture, old.x, old.y));
  SizeSetSnapshots(transition_, ScreenRect(), area);
  const auto takeOldOff = [&] {
    if (old.picture) {
      old.PlacePicture();
      RemovePictureAt(*old.picture);
    }
  };
  // The closing picture shown in the set's place: a moved clip's own, or that of the clip a
  // state change leaves.
  int closing = -1;
  int closingX = old.picture ? old.x : x;
  int closingY = old.picture ? old.y : y;
  if (kind == 2) {
    closing = clipTarget ? pb.event1Picture : -1;
  } else {
    closing = pb.previousEvent1Picture;
    if (closing != -1) {
      StopSetAnimation(lzw, set, nullptr, 0);
      if (clipTarget) {
        const std::int32_t from =
            set.placementChangedFlag == 1 ? set.previousPlacement : set.placement;
        std::tie(closingX, closingY) = set.PlacementPosition(from);
      }
    }
  }
  if (closing != -1) {
    takeOldOff();
    captureClosing(closing, closingX, closingY,
                   set.placementChangedFlag == 1 ? set.previousPlacement : set.placement);
    // A clip set keeps the number for the stop of its next change.
    if (kind != 2 && !clipTarget)
      pb.previousEvent1Picture = -1;
  } else {
    CaptureToPicture(*transition_.oldScreen);
    takeOldOff();
  }
  if (kind == 2)
    set.AddPictureUse(newPicture);
  PicturePtr p = putNew(x, y);
  if (p) {
    if (const auto mode = set.placementBlendModes.find(set.placement);
        mode != set.placementBlendModes.end())
      p->compositeMode = mode->second;
    RedrawPictureArea(*p);
  }
  finish(kind != 2 || !clipTarget);
  transition_.newScreen->compositeMode = transition_.oldScreen->compositeMode = 0;
}

}  // namespace quill
