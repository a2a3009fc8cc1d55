#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <numeric>
#include <utility>
#include <vector>

// What a pen plotter's tools make of a layer's polylines, worked out here the
// plain way, to hold a drawing's order against.

using PlotPoint = std::pair<float, float>;
using Polyline = std::vector<PlotPoint>;

inline uint64_t plotKey(PlotPoint p) {
  float x = p.first + 0.0f, y = p.second + 0.0f;
  uint32_t bx, by;
  std::memcpy(&bx, &x, 4);
  std::memcpy(&by, &y, 4);
  return (uint64_t{bx} << 32) | by;
}

// The fewest strokes that draw every segment of the polylines once, either
// way round: per connected part, half its odd-degree points, at least one.
inline std::size_t fewestStrokes(const std::vector<Polyline> &polylines) {
  std::map<uint64_t, std::size_t> ids;
  std::vector<std::size_t> parent, degree;
  auto id = [&](PlotPoint p) {
    auto [it, added] = ids.emplace(plotKey(p), parent.size());
    if (added) parent.push_back(parent.size()), degree.push_back(0);
    return it->second;
  };
  auto root = [&](std::size_t v) {
    while (parent[v] != v) v = parent[v] = parent[parent[v]];
    return v;
  };
  for (const Polyline &line : polylines)
    for (std::size_t i = 1; i < line.size(); ++i) {
      const std::size_t a = id(line[i - 1]), b = id(line[i]);
      ++degree[a], ++degree[b];
      parent[root(a)] = root(b);
    }
  std::map<std::size_t, std::size_t> odd;  // per part
  for (std::size_t v = 0; v < parent.size(); ++v) odd[root(v)] += degree[v] % 2;
  std::size_t strokes = 0;
  for (const auto &[part, count] : odd) strokes += std::max<std::size_t>(1, count / 2);
  return strokes;
}

inline double plotDistance(PlotPoint a, PlotPoint b) {
  return std::hypot(double(a.first) - b.first, double(a.second) - b.second);
}

// The pen's travel while lifted, from `from` through the polylines in order.
inline double liftedTravel(const std::vector<Polyline> &lines, PlotPoint from) {
  double travel = 0;
  for (const Polyline &line : lines) {
    travel += plotDistance(from, line.front());
    from = line.back();
  }
  return travel;
}

// As a plotter's tools order a layer: the segments joined greedily where
// their ends meet exactly (either way round, each joined line grown at its
// end while another meets it), then from `from` always the line with the
// nearest end next, reversed when that is its last point; its lifted travel.
inline double referenceTravel(const std::vector<Polyline> &polylines, PlotPoint from) {
  std::vector<Polyline> segments;
  for (const Polyline &line : polylines)
    for (std::size_t i = 1; i < line.size(); ++i) segments.push_back({line[i - 1], line[i]});
  std::multimap<uint64_t, std::size_t> byEnd;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    byEnd.emplace(plotKey(segments[i].front()), i);
    byEnd.emplace(plotKey(segments[i].back()), i);
  }
  std::vector<bool> taken(segments.size(), false);
  std::vector<Polyline> merged;
  auto takeAt = [&](PlotPoint p) -> Polyline * {
    auto range = byEnd.equal_range(plotKey(p));
    for (auto it = range.first; it != range.second; ++it)
      if (!taken[it->second]) {
        taken[it->second] = true;
        Polyline &s = segments[it->second];
        if (plotKey(s.front()) != plotKey(p)) std::swap(s.front(), s.back());
        return &s;
      }
    return nullptr;
  };
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (taken[i]) continue;
    taken[i] = true;
    Polyline line = segments[i];
    while (Polyline *next = takeAt(line.back())) line.push_back(next->back());
    merged.push_back(line);
  }
  std::vector<bool> drawn(merged.size(), false);
  double travel = 0;
  for (std::size_t k = 0; k < merged.size(); ++k) {
    double best = std::numeric_limits<double>::max();
    std::size_t which = 0;
    bool reversed = false;
    for (std::size_t i = 0; i < merged.size(); ++i) {
      if (drawn[i]) continue;
      const double a = plotDistance(from, merged[i].front()), b = plotDistance(from, merged[i].back());
      if (a < best) best = a, which = i, reversed = false;
      if (b < best) best = b, which = i, reversed = true;
    }
    drawn[which] = true;
    travel += best;
    from = reversed ? merged[which].front() : merged[which].back();
  }
  return travel;
}
