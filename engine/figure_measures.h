#pragma once

#include <cstddef>
#include <optional>
#include <vector>

class Drawing;
struct Program;

// What a teacher reads off a figure: the element's own numbers, worked out from
// the element, the contour and the iteration count, and the numbers of what a
// build drew. Plain arithmetic over the state; nothing is drawn or changed.

// Why an element has no similarity dimension.
enum class NoDimension {
  None,            // it has one
  TooFewVectors,   // fewer than two copies never make a fractal
  NoWidth,         // every end at one x: nothing to scale by
  CopyNotSmaller,  // a vector as long as the element is wide, or longer
};

struct ElementMeasures {
  int elementVectors = 0;  // N
  int contourVectors = 0;
  int iterations = 0;
  double width = 0;                  // w, the span laid onto every vector
  std::vector<double> scaleFactors;  // each vector's length over w
  std::optional<double> similarityDimension;
  NoDimension noDimension = NoDimension::TooFewVectors;
  // The sum of the scale factors, the growth of length each pass; none
  // without a width.
  std::optional<double> lengthRatio;
  double contourLength = 0;
  // Contour vectors times N to the power j, for j = 0 up to the iteration
  // count (at most kMostListedPasses of them).
  std::vector<double> vectorsPerPass;
  // The most passes whose vectors fit the working array, for each contour
  // vector (each is built by itself); none when the count never grows.
  std::optional<int> passesWithinCap;
};

inline constexpr int kMostListedPasses = 100;

ElementMeasures elementMeasures(const Program& p);

// The D with sum of r_i^D = 1 (all r_i in (0, 1), at least two of them), to
// about 15 digits.
double moranDimension(const std::vector<double>& ratios);

struct BuiltMeasures {
  std::size_t drawnVectors = 0;  // every line the build drew
  double drawnLength = 0;        // their lengths added, in screen pixels
  // Boxes met at every size from kSmallestBox to kLargestBox, doubling.
  std::vector<int> countedSizes;
  std::vector<long> countedBoxes;
  // The sizes the fit takes, and their counts: those no smaller than the
  // drawn vectors' median length, where the figure still has detail (smaller
  // boxes only see straight lines); at least the two largest.
  std::vector<int> boxSizes;
  std::vector<long> boxCounts;
  std::optional<double> boxDimension;
};

// Box sizes from 1 to 64 screen pixels, doubling.
inline constexpr int kSmallestBox = 1;
inline constexpr int kLargestBox = 64;

// Of the latest build's lines: the boxes count what lies on the 640 x 480
// screen, the part of the figure anyone saw.
BuiltMeasures builtMeasures(const Drawing& drawing);

// Minus the least-squares slope of log count against log size, over the sizes
// with a count; none with fewer than two.
std::optional<double> boxSlope(const std::vector<int>& sizes, const std::vector<long>& counts);
