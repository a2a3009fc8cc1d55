#pragma once

#include <string>

#include "engine/figure_measures.h"
#include "platform/drawing.h"

struct Program;

// The figure's measures (engine/figure_measures.h) for the person: the element
// at hand and the latest build.

// As JSON, the measures under their names; with `words`, also the words of
// the program's language for each, for a host that lays them out itself.
std::string measuresJson(const Program& p, bool words = false);
// The same with the latest build's measures worked out already.
std::string measuresJson(const Program& p, const BuiltMeasures& built, bool words);

// The latest build's measures, worked out again only when a build has drawn
// other lines: for a host that asks often.
class BuiltMeasuresCache {
 public:
  const BuiltMeasures& of(const Drawing& drawing);

 private:
  std::size_t count_ = 0;
  Drawing::Line first_, last_;
  bool known_ = false;
  BuiltMeasures measures_;
};
// As lines of text in the program's language, for a box beside the screen
// and standard output.
std::string measuresText(const Program& p);
