#pragma once

// One segment in screen pixels. The field order (both x ahead of both y) matters:
// records are copied whole and the angle operation takes coordinates this way.
struct Vector {
  float x1 = 0;
  float x2 = 0;
  float y1 = 0;
  float y2 = 0;
  bool operator==(const Vector&) const = default;
};
