#pragma once

#include "platform/drawing.h"

// An axis-aligned rectangle, edges included.
struct ClipRect {
  float left, top, right, bottom;
};

// The part of `s` inside `r`, in place: false when none of it is. An end
// inside stays exactly as it was; an end outside moves to where the segment
// crosses the edge (worked out in doubles, then kept on the edge).
bool clipSegment(Drawing::Segment& s, const ClipRect& r);
