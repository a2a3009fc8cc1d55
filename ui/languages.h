#pragma once

#include <array>

#include "ui/texts.h"
#include "ui/texts_english.h"
#include "ui/texts_lithuanian.h"

// Every language's texts, for the checks that each one holds.
inline constexpr std::array<const Texts*, 2> kEveryLanguage = {&kLithuanianTexts, &kEnglishTexts};

constexpr const Texts& textsOf(Language language) {
  return language == Language::English ? kEnglishTexts : kLithuanianTexts;
}
