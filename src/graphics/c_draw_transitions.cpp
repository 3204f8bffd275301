// Whole-screen transitions: the two snapshots, the step table, the paced step and its dispatch
// to the effects, and the completion.
#include <cstring>

#include "graphics/c_draw.h"

namespace quill {
namespace {

// Copies the back buffer under the picture's rectangle into its colour plane, or back.
void CopyPictureRows(std::uint8_t* pixels, int width, int height, CPicture& picture,
                     bool toScreen) {
  // The picture may hang over the screen's edges, so only the overlap is copied. Picture bytes
  // outside it keep what they held before a capture.
  const Rect r = platform::IntersectRect(
      {picture.x, picture.y, picture.x + picture.width, picture.y + picture.height},
      {0, 0, width, height});
  if (pixels == nullptr || r.IsEmpty() ||
      static_cast<std::size_t>(picture.colourPlane.capacity()) <
          static_cast<std::size_t>(picture.width) * picture.height * 3)
    return;
  const std::size_t rowBytes = static_cast<std::size_t>(r.Width()) * 3;
  for (int sy = r.top; sy < r.bottom; ++sy) {
    // Both buffers store their rows bottom-up while sy counts from the top. On a 480-row screen sy
    // = 10 is buffer row 469; for a picture at y = 10 with height 100 the same line is its row 99.
    std::uint8_t* back = pixels + (static_cast<std::size_t>(height - 1 - sy) * width + r.left) * 3;
    std::uint8_t* own =
        picture.colourPlane.data() +
        (static_cast<std::size_t>(picture.y + picture.height - 1 - sy) * picture.width +
         (r.left - picture.x)) *
            3;
    if (toScreen)
      std::memcpy(back, own, rowBytes);
    else
      std::memcpy(own, back, rowBytes);
  }
}

}  // namespace

// Gives the step count and the least number of clock ticks between steps; an empty result means
// the code has no timing here. The comb counts grow with the screen: code 9 at width 800 gives 2 *
// (800 / 20) = 80 steps, and divisor 3 shortens the interval to 20 / 3 = 6.
std::optional<TransitionTiming> CDraw::TransitionSteps(int code, int divisor, int width,
                                                       int height) {
  // A zero or negative divisor counts as 1, which keeps the divisions below defined. A divisor
  // larger than the base interval yields interval 0, and then every call to StepTransition makes a
  // step.
  const int c = divisor <= 0 ? 1 : divisor;
  if (code == 1 || (code >= 3 && code <= 8))
    return TransitionTiming{8, 50 / c};
  if (code == 2)
    return TransitionTiming{25, 10 / c};
  if (code == 9 || code == 10)
    return TransitionTiming{2 * (width / 20), 20 / c};
  if (code == 11 || code == 12)
    return TransitionTiming{2 * (height / 20), 20 / c};
  if (code >= 13 && code <= 15)
    return TransitionTiming{19, 120 / c};
  // The distortions and the timed zoom keep their pace whatever the divisor.
  switch (code) {
    case 16:
      return TransitionTiming{480, 20};
    case 17:
    case 24:
      return TransitionTiming{30, 40};
    case 18:
    case 19:
      return TransitionTiming{360, 40};
    case 20:
      return TransitionTiming{360, 20};
    case 21:
      return TransitionTiming{95, 30};
    case 22:
    case 23:
      return TransitionTiming{30, 20};
    case 2000:
      return TransitionTiming{60, 30};
    default:
      return std::nullopt;
  }
}

void CDraw::CaptureToPicture(CPicture& picture) {
  CopyPictureRows(pixels, screenWidth, screenHeight, picture, false);
  // A captured picture is drawn like a loaded one, which a picture numbered -1 is not.
  picture.number = kCapturedPicture;
}

void CDraw::PutPictureBack(CPicture& picture) {
  CopyPictureRows(pixels, screenWidth, screenHeight, picture, true);
}

int CDraw::BeginTransition(LZW& lzw, const std::function<void()>& redrawWindow, int apply,
                           std::uint8_t transparency) {
  // Nothing staged: snapshots taken for this transition stay.
  if (displayChanged == 0 && transition_.snapshotsFresh != 0)
    return 0;
  // Allocate resizes the planes but does not clear them; the captures below fill them in.
  transition_.newScreen->Allocate(0, 0, screenWidth, screenHeight);
  transition_.oldScreen->Allocate(0, 0, screenWidth, screenHeight);
  if (displayChanged == 0) {
    // Those of a transition already run would replay its new screen: the screen as it stands
    // becomes both, and the transition plays over the current scene.
    CaptureToPicture(*transition_.oldScreen);
    CaptureToPicture(*transition_.newScreen);
    ClipToNewScreen();
    return 0;
  }
  if (apply != 0)
    ApplySetChanges(lzw, transparency);
  // The old screen has to be captured here, since the rebuild and redraw that follow may replace
  // what the back buffer shows.
  CaptureToPicture(*transition_.oldScreen);
  RebuildSetSprites(lzw, apply);
  if (redrawWindow)
    redrawWindow();
  CaptureToPicture(*transition_.newScreen);
  // With both snapshots taken, the old screen goes back into the back buffer, so the transition
  // starts from it and not from the finished new scene.
  PutPictureBack(*transition_.oldScreen);
  ClipToNewScreen();
  // Together with the fresh mark set by ClipToNewScreen, this makes a repeated call return at the
  // top instead of capturing the half-prepared screen again.
  displayChanged = 0;
  return 0;
}

Rect CDraw::NewScreenRect() const {
  return {transition_.newScreen->x, transition_.newScreen->y,
          transition_.newScreen->x + transition_.newScreen->width,
          transition_.newScreen->y + transition_.newScreen->height};
}

// Works out the visible part of the new screen as byte offsets, so that a caller can walk both
// buffers row by row without clipping. If nothing is visible or a buffer is lacking, the area goes
// back with none of its fields set here.
TransitionArea CDraw::Area() const {
  const CPicture& n = *transition_.newScreen;
  const Rect v = platform::IntersectRect(NewScreenRect(), {0, 0, screenWidth, screenHeight});
  TransitionArea a;
  if (v.IsEmpty() || pixels == nullptr ||
      static_cast<std::size_t>(n.colourPlane.capacity()) <
          static_cast<std::size_t>(n.width) * n.height * 3)
    return a;
  a.left = v.left;
  a.width = v.Width();
  a.height = v.Height();
  // Rows are stored bottom-up, so both starts point at the lowest visible row. On a 600-row screen
  // with v.bottom = 500 that is row 100 of the back buffer, and walking upward in memory moves up
  // the screen.
  a.backStart = (static_cast<std::size_t>(screenHeight - v.bottom) * screenWidth + v.left) * 3;
  a.newStart = (static_cast<std::size_t>(n.y + n.height - v.bottom) * n.width + (v.left - n.x)) * 3;
  a.newStride = static_cast<std::size_t>(n.width) * 3;
  return a;
}

// Stricter than Area: both snapshots must sit at 0,0 with exactly the screen's size. One byte
// offset then means the same pixel in the back buffer and in both snapshots.
bool CDraw::SnapshotsCoverScreen() const {
  const auto bytes =
      static_cast<std::size_t>(screenWidth) * static_cast<std::size_t>(screenHeight) * 3;
  const auto covers = [&](const CPicture& p) {
    return p.x == 0 && p.y == 0 && p.width == screenWidth && p.height == screenHeight &&
           static_cast<std::size_t>(p.colourPlane.capacity()) >= bytes;
  };
  return pixels != nullptr && covers(*transition_.oldScreen) && covers(*transition_.newScreen);
}

void CDraw::ClipToNewScreen() {
  const Rect v = platform::IntersectRect(NewScreenRect(), {0, 0, screenWidth, screenHeight});
  transition_.newScreen->rect.SetRect(NewScreenRect());
  transitionClip.Clear();
  if (!v.IsEmpty()) {
    // The clip is in the picture's own columns and bottom-up rows, end exclusive. For y = -20,
    // height 640 and a 600-row screen, v.bottom is 600, so rowStart = -20 + 640 - 600 = 20 and
    // rowEnd = 620. An empty overlap leaves the clip cleared.
    transitionClip.columnStart = v.left - transition_.newScreen->x;
    transitionClip.columnEnd = v.right - transition_.newScreen->x;
    transitionClip.rowStart = transition_.newScreen->y + transition_.newScreen->height - v.bottom;
    transitionClip.rowEnd = transition_.newScreen->y + transition_.newScreen->height - v.top;
  }
  transition_.stepIndex = 0;
  // Marks the pair as usable for one transition; TakeFreshSnapshots and ArmTransition both clear
  // the mark.
  transition_.snapshotsFresh = 1;
}

// Both pointers must be non-null, as they are dereferenced before being moved in. With colourOnly
// set, a later Allocate sizes the colour plane alone.
void CDraw::SetSnapshots(PicturePtr before, PicturePtr after) {
  before->colourOnly = after->colourOnly = 1;
  transition_.oldScreen = std::move(before);
  transition_.newScreen = std::move(after);
}

// Reading the mark also clears it, so a second start without new snapshots gets false and cannot
// replay the old pair.
bool CDraw::TakeFreshSnapshots() {
  const bool fresh = transition_.snapshotsFresh != 0;
  transition_.snapshotsFresh = 0;
  return fresh;
}

void CDraw::ArmTransition(int code, const TransitionTiming& timing, std::uint32_t now) {
  transition_.transitionCode = code;
  transition_.stepIndex = 0;
  transition_.snapshotsFresh = 0;
  transition_.stepCount = timing.steps;
  transition_.stepInterval = timing.interval;
  // A dissolve or pattern cut short by a fast-forward leaves no rotation marked for the next.
  std::memset(transition_.usedRotations, 0, sizeof transition_.usedRotations);
  // Counting from now makes the first step wait a full interval too.
  transition_.tickNow = transition_.tickLast = now;
  transition_.tickElapsed = 0;
}

void CDraw::EndTransitionSteps() {
  transitionRunning = 0;
  transitionClip.Clear();
}

bool CDraw::StepTransition(std::uint32_t now) {
  transition_.tickNow = now;
  // The unsigned subtraction survives a wrap of the tick counter: from 0xFFFFFFF0 to 0x10 it gives
  // 32.
  transition_.tickElapsed = static_cast<int>(transition_.tickNow - transition_.tickLast);
  if (transition_.tickElapsed < transition_.stepInterval)
    return false;
  switch (transition_.transitionCode) {
    case 1:
      StepDissolve();
      break;
    case 2:
      StepCrossFade();
      break;
    case 3:
      StepBlinds();
      break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
      StepPattern(transition_.transitionCode);
      break;
    case 9:
      StepCombRight();
      break;
    case 10:
      StepCombLeft();
      break;
    case 11:
      StepCombDown();
      break;
    case 12:
      StepCombUp();
      break;
    case 13:
      StepMosaic(-1);
      break;
    case 14:
      StepMosaic(255);
      break;
    case 15:
      StepMosaic(0);
      break;
    case 16:
      StepRipple();
      break;
    case 17:
      StepZoomThrough();
      break;
    case 18:
    case 19:
      StepColumnWave(transition_.transitionCode == 19);
      break;
    case 20:
      StepWaveFade();
      break;
    case 21:
      StepQuadrantRotation();
      break;
    case 22:
    case 23:
      StepPerspectiveTurn(transition_.transitionCode == 23);
      break;
    case 24:
      StepZoomIn();
      break;
    default:
      if (transition_.transitionCode >= 1000 && transition_.transitionCode <= 1999) {
        StepSoftRule();
        break;
      }
      if (transition_.transitionCode >= 10000 && transition_.transitionCode <= 11999) {
        StepHardRule();
        break;
      }
      // Steps are armed only for the codes above; anything else shows the new screen.
      CompleteTransition();
      break;
  }
  // The next interval counts from this step, not from when it was due, so a late call makes one
  // step and no catch-up burst. With interval 40 and a call after 100 ticks, the following step
  // comes 40 ticks after that call.
  transition_.tickLast = transition_.tickNow;
  transition_.tickElapsed = 0;
  return true;
}

void CDraw::CompleteTransition() {
  const TransitionArea a = Area();
  const std::size_t rowBytes = static_cast<std::size_t>(a.width) * 3;
  const std::size_t backStride = static_cast<std::size_t>(screenWidth) * 3;
  // Both buffers run bottom-up, so rows are copied in the same order without flipping. If Area
  // finds no rows, nothing is copied but the transition still ends.
  for (int r = 0; r < a.height; ++r)
    std::memcpy(pixels + a.backStart + r * backStride,
                transition_.newScreen->colourPlane.data() + a.newStart + r * a.newStride, rowBytes);
  EndTransitionSteps();
}

}  // namespace quill
