#include "graphics/clip_frames.h"

namespace quill {

void TakeOffClipFrames(CDraw& draw, const AnimationSet& set, UpdateRectQueue* queue) {
  // The rows of the clip played now or, after a restart, of the one played before.
  const AnimationPlayback& pb = set.playback;
  for (const auto* rows : {&pb.rows, &pb.previousRows}) {
    for (const auto& row : *rows) {
      for (const AnimationDataFrame& f : row) {
        if (!FrameShowsPicture(f))
          continue;
        for (SpriteRecord r = draw.FindSprite(f.picture, kFrameSpriteOwner); r.picture;
             r = draw.FindSprite(f.picture, kFrameSpriteOwner)) {
          r.PlacePicture();
          if (queue != nullptr)
            queue->Push(r.picture->rect.AsRect());
          draw.RemoveSprite(r);
        }
      }
    }
  }
}

}  // namespace quill
