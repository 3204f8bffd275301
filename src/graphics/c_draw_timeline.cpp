// Action sequences draw straight into the back buffer: each new 10-ms step repaints the whole
// screen from the step's items; the display list is not touched.
#include "archive/lzw.h"
#include "graphics/c_draw.h"

namespace quill {

void CDraw::LoadTimeline(LZW& lzw, std::int32_t n) {
  lzw.LoadAnimationDefinition(n, animations_.timeline);
}

void CDraw::DrawTimelineStep(int ms, LZW& lzw) {
  const TimelineFrame* frame = animations_.timeline.Advance(ms);
  // ClearSurface runs only once Advance has handed over a frame, so a null result leaves the
  // screen as the last step painted it.
  if (frame == nullptr)
    return;
  ClearSurface();
  // The six lists run in parallel, one entry per item. Stopping at the shortest keeps every index
  // below valid when their lengths differ.
  const std::size_t items =
      std::min({frame->setNumbers.size(), frame->states.size(), frame->positions.size(),
                frame->blendLevels.size(), frame->blendModes.size(), frame->animateFlags.size()});
  const auto drawAt = [&](int picture, int x, int y, int level, int mode) {
    if (picture < 0)
      return;
    lzw.LoadPicture(picture, x, y);
    if (const PicturePtr cached = lzw.CachedPicture(picture))
      DrawWithBlend(level, mode, *cached);
  };
  for (std::size_t i = 0; i < items; ++i) {
    AnimationSet* set = OwnerSet(frame->setNumbers[i]);
    if (set == nullptr)
      continue;
    const auto [x, y] = frame->positions[i];
    const int level = frame->blendLevels[i];
    const int mode = frame->blendModes[i];
    if (frame->animateFlags[i] == 0) {
      const int picture = set->SelectState(frame->states[i]);
      if (picture >= 0)
        set->AddPictureUse(picture);
      set->stateChangedFlag = 0;
      drawAt(picture, x, y, level, mode);
      continue;
    }
    set->SelectState(frame->states[i]);
    AnimationPlayback& pb = set->playback;
    // Playback starts on the first animated step only. While the flag stays 1, later steps carry
    // on from the state held in pb instead of restarting the clip.
    if (set->previouslyAnimatedFlag == 0) {
      set->StartTimelinePlayback(random);
      for (const int p : pb.pictures)
        lzw.LoadPicture(p, 0, 0);
      set->previouslyAnimatedFlag = 1;
    }
    // A clip without a cover has none to draw under its frames.
    drawAt(pb.coverPicture, x, y, level, mode);
    // rowCount is raised to 0 before the unsigned cast, because -1 would turn into a huge count;
    // pb.rows.size() then caps it.
    const std::size_t rows =
        std::min(pb.rows.size(), static_cast<std::size_t>(std::max(pb.rowCount, 0)));
    for (std::size_t j = 0; j < rows; ++j) {
      // Every row is stepped, even one whose frame shows nothing, so hidden rows also receive the
      // elapsed ms.
      const AnimationDataFrame f = pb.StepFrameProgramRow(ms, random, j, *set);
      if (FrameShowsPicture(f))
        drawAt(f.picture, x + f.x, y + f.y, level, mode);
    }
  }
}

}  // namespace quill
