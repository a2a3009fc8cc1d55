#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "ui/measure_words.h"

namespace {

// Every word of the measures, for the checks below.
template <class Check>
void eachWord(const MeasureWords& w, Check check) {
  for (std::string_view word :
       {w.title, w.elementVectors, w.contourVectors, w.iterations, w.width, w.scaleFactors, w.similarityDimension,
        w.moranNote, w.tooFewVectors, w.noWidth, w.copyNotSmaller, w.lengthRatio, w.vectorsPerPass, w.pass,
        w.vectors, w.overCap, w.passesWithinCap, w.everyPassFits, w.lastBuild, w.noBuild, w.drawnVectors,
        w.drawnLength, w.pixels, w.boxDimension, w.boxCounts, w.noBoxDimension})
    check(word);
}

// The window shows them in the screen's font, which has the printable ASCII
// letters alone: Lithuanian is written without diacritics, as on the screens.
TEST(MeasureWords, EveryWordInEachLanguageIsThereInTheScreensLetters) {
  for (Language language : {Language::Lithuanian, Language::English}) {
    eachWord(measureWordsOf(language), [&](std::string_view word) {
      EXPECT_FALSE(word.empty()) << static_cast<int>(language);
      for (char c : word) EXPECT_TRUE(c >= 32 && c <= 126) << word;
    });
  }
  EXPECT_EQ(measureWordsOf(Language::Lithuanian).title, "Matavimai");
  EXPECT_EQ(measureWordsOf(Language::English).title, "Measures");
}

TEST(MeasureWords, TheLanguagesDifferWordForWord) {
  int same = 0;
  std::vector<std::string_view> english;
  eachWord(kEnglishMeasureWords, [&](std::string_view word) { english.push_back(word); });
  std::size_t i = 0;
  eachWord(kLithuanianMeasureWords, [&](std::string_view word) { same += word == english[i++]; });
  EXPECT_EQ(same, 0) << "a word left untranslated";
}

}  // namespace
