// The frames a playing set's clip put beside its cover, taken off where no stop of the clip does
// it: when the set turns into a still picture (the stop finds no clip once the set is static)
// and when it starts to glide (its rows hold the positions of the placement the glide leaves).
#pragma once

#include "graphics/c_draw.h"
#include "graphics/update_rect_queue.h"

namespace quill {

// Takes the frame sprites of the set's rows and previous rows off, each with a redraw of its
// area and, when a queue is given, its rectangle queued.
void TakeOffClipFrames(CDraw& draw, const AnimationSet& set, UpdateRectQueue* queue);

}  // namespace quill
