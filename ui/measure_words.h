#pragma once

#include <string_view>

#include "platform/language.h"

// The words of the figure's measures, shown beside the screen (the page's
// panel, the window's box), never on it; one table a language.
struct MeasureWords {
  std::string_view title;
  std::string_view elementVectors;
  std::string_view contourVectors;
  std::string_view iterations;
  std::string_view width;
  std::string_view scaleFactors;
  std::string_view similarityDimension;
  std::string_view moranNote;
  std::string_view tooFewVectors;
  std::string_view noWidth;
  std::string_view copyNotSmaller;
  std::string_view lengthRatio;
  std::string_view vectorsPerPass;
  std::string_view pass;
  std::string_view vectors;
  std::string_view overCap;
  std::string_view passesWithinCap;
  std::string_view everyPassFits;
  std::string_view lastBuild;
  std::string_view noBuild;
  std::string_view drawnVectors;
  std::string_view drawnLength;
  std::string_view pixels;
  std::string_view boxDimension;
  std::string_view boxCounts;
  std::string_view noBoxDimension;
};

// Lithuanian without diacritics, as the screens write it.
inline constexpr MeasureWords kLithuanianMeasureWords = {
    .title = "Matavimai",
    .elementVectors = "Elemento vektoriu N",
    .contourVectors = "Konturo vektoriu",
    .iterations = "Iteraciju skaicius",
    .width = "Elemento plotis w",
    .scaleFactors = "Mastelio koeficientai r",
    .similarityDimension = "Panasumo dimensija D",
    .moranNote = "suma r^D = 1",
    .tooFewVectors = "nera: reikia bent dvieju vektoriu",
    .noWidth = "nera: elemento plotis lygus 0",
    .copyNotSmaller = "nera: vektorius ne trumpesnis uz elemento ploti",
    .lengthRatio = "Ilgio santykis (suma r)",
    .vectorsPerPass = "Vektoriu po iteracijos",
    .pass = "iteracija",
    .vectors = "vektoriu",
    .overCap = "virsija masyvo riba(14500)",
    .passesWithinCap = "Telpa iteraciju",
    .everyPassFits = "visos",
    .lastBuild = "Paskutinis fraktalas",
    .noBuild = "dar nenupiestas",
    .drawnVectors = "Nupiesta vektoriu",
    .drawnLength = "Nupiestu vektoriu ilgis",
    .pixels = "tasku",
    .boxDimension = "Deziu skaiciavimo dimensija",
    .boxCounts = "Deziu (dydis: kiek)",
    .noBoxDimension = "nera: per mazai deziu",
};

inline constexpr MeasureWords kEnglishMeasureWords = {
    .title = "Measures",
    .elementVectors = "Element vectors N",
    .contourVectors = "Contour vectors",
    .iterations = "Passes",
    .width = "Element width w",
    .scaleFactors = "Scale factors r",
    .similarityDimension = "Similarity dimension D",
    .moranNote = "sum of r^D = 1",
    .tooFewVectors = "none: it takes at least two vectors",
    .noWidth = "none: the element has no width",
    .copyNotSmaller = "none: a vector is as long as the element is wide, or longer",
    .lengthRatio = "Length ratio (sum of r)",
    .vectorsPerPass = "Vectors per pass",
    .pass = "pass",
    .vectors = "vectors",
    .overCap = "over the array's limit (14500)",
    .passesWithinCap = "Passes within the limit",
    .everyPassFits = "all",
    .lastBuild = "Last build",
    .noBuild = "none yet",
    .drawnVectors = "Vectors drawn",
    .drawnLength = "Length drawn",
    .pixels = "pixels",
    .boxDimension = "Box-counting dimension",
    .boxCounts = "Boxes (size: count)",
    .noBoxDimension = "none: too few boxes",
};

constexpr const MeasureWords& measureWordsOf(Language language) {
  return language == Language::English ? kEnglishMeasureWords : kLithuanianMeasureWords;
}
