#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/language.h"

// What the latest build drew, for a host to save as a drawing: every line with
// its ends exactly as the build computed them (not the screen's pixels) and its
// colour index, and the figure it was built from as plain numbers, so that a
// host can say how to build it again without seeing the program. Begun as a
// build starts and kept until the next one starts; a build stopped early keeps
// what it drew up to the stop.
class Drawing {
 public:
  struct Segment {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const Segment&) const = default;
  };
  struct Line {
    Segment at;
    uint8_t color = 0;  // 0-15
    bool operator==(const Line&) const = default;
  };
  // The element as the person drew it (screen pixels), the contour, the
  // iteration count.
  struct Figure {
    std::vector<Segment> element;
    std::vector<Segment> contour;
    int iterations = 0;
    Language language = Language::Lithuanian;  // whose keys build it again
  };

  // A build starts that draws at most `mostLines` lines: what the last one drew
  // is forgotten. Lines drawn outside a build (none begun) are not kept.
  void begin(Figure figure, std::size_t mostLines) {
    figure_ = std::move(figure);
    lines_.clear();
    mostLines_ = mostLines;
    begun_ = true;
  }
  // Lines as the screen draws them (any record with x1, y1, x2, y2), colours
  // taken modulo 16; those with an end that is not finite are not drawn, and so
  // are left out here too.
  template <class S>
  void add(const S* segments, const uint8_t* colors, int count) {
    for (int i = 0; i < count && lines_.size() < mostLines_; ++i) {
      const S& s = segments[i];
      if (!(std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) && std::isfinite(s.y2))) continue;
      lines_.push_back(Line{Segment{s.x1, s.y1, s.x2, s.y2}, static_cast<uint8_t>(colors[i] & 15)});
    }
  }

  // Nothing to save: no build yet, or one that drew no line.
  bool empty() const { return lines_.empty(); }
  bool begun() const { return begun_; }
  const std::vector<Line>& lines() const { return lines_; }
  const Figure& figure() const { return figure_; }

 private:
  Figure figure_;
  std::vector<Line> lines_;
  std::size_t mostLines_ = 0;
  bool begun_ = false;
};
