// The application icon drawn at a given size: a quill on a dark tile, drawn from its outline at
// each size (edges smoothed, detail kept), not the window's 16-pixel icon enlarged.
#pragma once

#include "kit/picture_writer.h"

namespace quill::icons {

// The icon at size × size pixels (RGBA, straight alpha). Sizes below 24 lose the detail; the
// window's own 16-pixel icon is drawn by hand for that size.
kit::RgbaImage DrawIcon(int size);

}  // namespace quill::icons
