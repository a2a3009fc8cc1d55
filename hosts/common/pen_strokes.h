#pragma once

#include <cstdint>
#include <vector>

#include "platform/drawing.h"

// Segments as a pen plotter draws them: joined where they meet exactly, in
// either direction, into as few strokes as can draw them all once (per
// connected part of the figure, one for each two of its points where an odd
// number of segments meet, and at least one), and the strokes put in an order
// that keeps the pen's travel while lifted short: from `fromX, fromY`, always
// the nearest stroke's nearer end next (greedy nearest neighbour, the stroke
// reversed where that end is its last).
struct PenStrokes {
  struct Point {
    float x, y;
  };
  std::vector<Point> points;
  std::vector<uint32_t> starts;  // stroke i is points [starts[i], starts[i + 1]); one more than strokes
  std::size_t count() const { return starts.empty() ? 0 : starts.size() - 1; }
};
PenStrokes penStrokes(const std::vector<Drawing::Segment>& segments, float fromX, float fromY);

// A point as one number, equal only for the same place (-0 is 0).
uint64_t penPointKey(float x, float y);

// The pen's travel while lifted, from `fromX, fromY` through the strokes in order.
double penUpTravel(const PenStrokes& strokes, float fromX, float fromY);
