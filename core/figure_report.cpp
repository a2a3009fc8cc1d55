#include "core/figure_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "core/state/json_text.h"
#include "core/state/program.h"
#include "engine/figure_measures.h"
#include "ui/measure_words.h"

namespace {

// Passes listed in the text: enough to show where every element of two or
// more vectors passes the array's limit; beyond them, the last.
constexpr int kPassesShown = 15;

std::string_view noDimensionWords(NoDimension why, const MeasureWords& w) {
  switch (why) {
    case NoDimension::TooFewVectors: return w.tooFewVectors;
    case NoDimension::NoWidth: return w.noWidth;
    case NoDimension::CopyNotSmaller: return w.copyNotSmaller;
    case NoDimension::None: break;
  }
  return {};
}

template <class Whole>
void integers(Json& j, std::string_view name, const std::vector<Whole>& values) {
  j.key(name);
  j.open('[');
  for (Whole v : values) j.integer(static_cast<long>(v));
  j.close(']');
}

bool overCap(const ElementMeasures& m, int pass) { return m.passesWithinCap && pass > *m.passesWithinCap; }

std::string format(const char* pattern, double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, v);
  return buffer;
}

// Copies all of one size have the textbook's log N / log(1/r); others the
// equation that gave D.
std::string dimensionRule(const ElementMeasures& m, const MeasureWords& w) {
  const double r = m.scaleFactors.front();
  for (double other : m.scaleFactors)
    if (std::fabs(other - r) > 1e-12) return std::string(w.moranNote);
  return "log " + std::to_string(m.elementVectors) + " / log " + format("%.4g", 1 / r);
}

// Whole numbers in full while a person can read them, then in powers of ten.
std::string countText(double v) { return format(v < 1e15 ? "%.0f" : "%.4e", v); }

void wordsJson(Json& j, const MeasureWords& w) {
  j.key("words");
  j.open('{');
  const std::pair<const char*, std::string_view> all[] = {
      {"title", w.title},
      {"element_vectors", w.elementVectors},
      {"contour_vectors", w.contourVectors},
      {"iteration_count", w.iterations},
      {"element_width", w.width},
      {"scale_factors", w.scaleFactors},
      {"similarity_dimension", w.similarityDimension},
      {"moran", w.moranNote},
      {"length_ratio", w.lengthRatio},
      {"vectors_per_pass", w.vectorsPerPass},
      {"pass", w.pass},
      {"vectors", w.vectors},
      {"over_cap", w.overCap},
      {"passes_within_cap", w.passesWithinCap},
      {"every_pass_fits", w.everyPassFits},
      {"last_build", w.lastBuild},
      {"no_build", w.noBuild},
      {"drawn_vectors", w.drawnVectors},
      {"drawn_length", w.drawnLength},
      {"pixels", w.pixels},
      {"box_dimension", w.boxDimension},
      {"box_counts", w.boxCounts},
      {"no_box_dimension", w.noBoxDimension},
  };
  for (const auto& [name, text] : all) j.key(name), j.string(text);
  j.close('}');
}

}  // namespace

std::string measuresJson(const Program& p, bool words) {
  return measuresJson(p, builtMeasures(p.sv.drawing()), words);
}

const BuiltMeasures& BuiltMeasuresCache::of(const Drawing& drawing) {
  const auto& lines = drawing.lines();
  const bool same = known_ && lines.size() == count_ &&
                    (lines.empty() || (lines.front() == first_ && lines.back() == last_));
  if (same) return measures_;
  measures_ = builtMeasures(drawing);
  count_ = lines.size();
  if (!lines.empty()) first_ = lines.front(), last_ = lines.back();
  known_ = true;
  return measures_;
}

std::string measuresJson(const Program& p, const BuiltMeasures& b, bool words) {
  const ElementMeasures m = elementMeasures(p);
  const MeasureWords& w = measureWordsOf(p.language);
  Json j;
  j.open('{');
  j.key("element_vectors"), j.integer(m.elementVectors);
  j.key("contour_vectors"), j.integer(m.contourVectors);
  j.key("iteration_count"), j.integer(m.iterations);
  j.key("element_width"), j.number(m.width, 15);
  j.key("scale_factors");
  j.open('[');
  for (double r : m.scaleFactors) j.number(r, 15);
  j.close(']');
  j.key("similarity_dimension");
  if (m.similarityDimension) j.number(*m.similarityDimension, 15);
  else j.null();
  j.key("no_dimension_reason");
  if (m.similarityDimension) j.null();
  else j.string(noDimensionWords(m.noDimension, w));
  j.key("length_ratio");
  if (m.lengthRatio) j.number(*m.lengthRatio, 15);
  else j.null();
  j.key("contour_length"), j.number(m.contourLength, 15);
  j.key("vectors_per_pass");
  j.open('[');
  for (double v : m.vectorsPerPass) j.number(v, 17);
  j.close(']');
  j.key("passes_within_cap");
  if (m.passesWithinCap) j.integer(*m.passesWithinCap);
  else j.null();
  j.key("array_capacity"), j.integer(kFractalCapacity);

  j.key("drawn_vectors"), j.integer(static_cast<long>(b.drawnVectors));
  j.key("drawn_length"), j.number(b.drawnLength, 15);
  j.key("box_dimension");
  if (b.boxDimension) j.number(*b.boxDimension, 15);
  else j.null();
  integers(j, "box_sizes", b.boxSizes);
  integers(j, "box_counts", b.boxCounts);
  integers(j, "counted_sizes", b.countedSizes);
  integers(j, "counted_boxes", b.countedBoxes);
  if (words) {
    j.key("language"), j.string(codeOfLanguage(p.language));
    wordsJson(j, w);
  }
  j.close('}');
  j.text += '\n';
  return j.text;
}

std::string measuresText(const Program& p) {
  const ElementMeasures m = elementMeasures(p);
  const BuiltMeasures b = builtMeasures(p.sv.drawing());
  const MeasureWords& w = measureWordsOf(p.language);
  std::string t;
  auto line = [&t](std::string_view label, const std::string& value) {
    t.append(label).append(": ").append(value).append("\n");
  };
  t.append(w.title).append("\n");
  line(w.elementVectors, std::to_string(m.elementVectors));
  line(w.contourVectors, std::to_string(m.contourVectors));
  line(w.iterations, std::to_string(m.iterations));
  line(w.width, format("%g", m.width));
  std::string ratios;
  for (double r : m.scaleFactors) ratios += (ratios.empty() ? "" : " ") + format("%.6f", r);
  line(w.scaleFactors, ratios.empty() ? "-" : ratios);
  line(w.similarityDimension, m.similarityDimension ? format("%.3f", *m.similarityDimension) + " (" +
                                                          format("%.10f", *m.similarityDimension) + ", " +
                                                          dimensionRule(m, w) + ")"
                                                    : std::string(noDimensionWords(m.noDimension, w)));
  line(w.lengthRatio, m.lengthRatio ? format("%.6f", *m.lengthRatio) : "-");
  t.append(w.vectorsPerPass).append(":\n");
  const int rows = static_cast<int>(m.vectorsPerPass.size());
  for (int j = 0; j < rows; ++j) {
    if (j == kPassesShown && rows > kPassesShown + 1) {
      t.append("  ...\n");
      j = rows - 1;
    }
    t.append("  ").append(w.pass).append(" ").append(std::to_string(j)).append(": ");
    t.append(countText(m.vectorsPerPass[static_cast<std::size_t>(j)]));
    if (overCap(m, j)) t.append("  ").append(w.overCap);
    t.append("\n");
  }
  line(w.passesWithinCap, m.passesWithinCap ? std::to_string(*m.passesWithinCap) : std::string(w.everyPassFits));
  if (b.drawnVectors == 0) {
    line(w.lastBuild, std::string(w.noBuild));
    return t;
  }
  t.append(w.lastBuild).append(":\n");
  line(w.drawnVectors, std::to_string(b.drawnVectors));
  line(w.drawnLength, format("%.1f ", b.drawnLength) + std::string(w.pixels));
  line(w.boxDimension, b.boxDimension ? format("%.3f", *b.boxDimension) : std::string(w.noBoxDimension));
  std::string boxes;
  for (std::size_t i = 0; i < b.boxSizes.size(); ++i)
    boxes += (i ? ", " : "") + std::to_string(b.boxSizes[i]) + ": " + std::to_string(b.boxCounts[i]);
  line(w.boxCounts, boxes);
  return t;
}
