#include <gtest/gtest.h>

#include <string>

#include "core/figure_report.h"
#include "engine/execute.h"
#include "tests/support/headless.h"

namespace {

// The grid's Koch element on the default diagonal.
void koch(Program& p, int16_t passes) {
  const Vector element[] = {{30, 150, 250, 250}, {150, 210, 250, 150}, {210, 270, 150, 250}, {270, 390, 250, 250}};
  p.elementCount = 4;
  for (int i = 0; i < 4; ++i) p.elementVectors[static_cast<std::size_t>(i + 1)] = element[i];
  p.contourCount = 1;
  p.contourVectors[1] = Vector{80, 580, 440, 50};
  p.iterationCount = passes;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(FigureReport, TextInTheProgramsLanguageWithThePassesPastTheLimitMarked) {
  Headless h;
  koch(h.p, 7);
  std::string lt = measuresText(h.p);
  EXPECT_EQ(lt.substr(0, lt.find('\n')), "Matavimai");
  EXPECT_TRUE(has(lt, "\nPanasumo dimensija D: 1.246 (1.2457996683, suma r^D = 1)\n")) << lt;
  EXPECT_TRUE(has(lt, "\n  iteracija 6: 4096\n  iteracija 7: 16384  virsija masyvo riba(14500)\n")) << lt;
  EXPECT_TRUE(has(lt, "\nTelpa iteraciju: 6\nPaskutinis fraktalas: dar nenupiestas\n")) << lt;
  h.p.language = Language::English;
  float built = 0;
  executeFractal(h.p, built, "");
  const std::string en = measuresText(h.p);
  EXPECT_EQ(en.substr(0, en.find('\n')), "Measures");
  EXPECT_TRUE(has(en, "\n  pass 7: 16384  over the array's limit (14500)\n")) << en;
  EXPECT_TRUE(has(en, "\nLast build:\nVectors drawn: 14500\n")) << en;
  EXPECT_TRUE(has(en, "\nBoxes (size: count): ")) << en;
}

TEST(FigureReport, CopiesOfOneSizeNameLogNOverLogOneOverR) {
  Headless h;
  // The Minkowski element: eight quarters.
  const Vector element[] = {{50, 130, 250, 250}, {130, 130, 250, 170}, {130, 210, 170, 170}, {210, 210, 170, 250},
                            {210, 210, 250, 330}, {210, 290, 330, 330}, {290, 290, 330, 250}, {290, 370, 250, 250}};
  h.p.elementCount = 8;
  for (int i = 0; i < 8; ++i) h.p.elementVectors[static_cast<std::size_t>(i + 1)] = element[i];
  h.p.contourCount = 1;
  h.p.iterationCount = 2;
  EXPECT_TRUE(has(measuresText(h.p), "\nPanasumo dimensija D: 1.500 (1.5000000000, log 8 / log 4)\n")) << measuresText(h.p);
}

TEST(FigureReport, ManyPassesShowTheFirstAndTheLastListed) {
  Headless h;
  koch(h.p, 30000);
  const std::string t = measuresText(h.p);
  EXPECT_TRUE(has(t, "\n  iteracija 14: 268435456  virsija masyvo riba(14500)\n  ...\n  iteracija 100: 1.6069e+60  "))
      << t;
  EXPECT_FALSE(has(t, "iteracija 15:"));
}

TEST(FigureReport, JsonWithTheWordsForAHostThatLaysThemOut) {
  Headless h;
  koch(h.p, 3);
  const std::string plain = measuresJson(h.p);
  EXPECT_FALSE(has(plain, "\"words\""));
  EXPECT_TRUE(has(plain, "\"vectors_per_pass\":[1,4,16,64],\"passes_within_cap\":6,"));
  const std::string worded = measuresJson(h.p, true);
  EXPECT_TRUE(has(worded, "\"language\":\"lt\",\"words\":{\"title\":\"Matavimai\","));
  EXPECT_TRUE(has(worded, "\"no_build\":\"dar nenupiestas\""));
}

// The cache gives the measures of the latest lines, worked out again when
// a build draws others.
TEST(FigureReport, CachedBuildMeasuresFollowEachBuild) {
  Headless h;
  koch(h.p, 2);
  BuiltMeasuresCache cache;
  EXPECT_EQ(cache.of(h.sv.drawing()).drawnVectors, 0u);
  float built = 0;
  executeFractal(h.p, built, "");
  EXPECT_EQ(cache.of(h.sv.drawing()).drawnVectors, 16u);
  h.p.iterationCount = 3;
  executeFractal(h.p, built, "");
  const BuiltMeasures& again = cache.of(h.sv.drawing());
  EXPECT_EQ(again.drawnVectors, 64u);
  EXPECT_EQ(again.boxCounts, builtMeasures(h.sv.drawing()).boxCounts);
}

}  // namespace
