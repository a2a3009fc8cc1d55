#include "hosts/common/start_options.h"

#include <gtest/gtest.h>

namespace {

TEST(StartOptions, SeedsAreWholeNumbersOfAtMostNineteenDigits) {
  EXPECT_EQ(parseSeed("0"), 0u);
  EXPECT_EQ(parseSeed("42"), 42u);
  // Nineteen nines still fit in 64 unsigned bits. The twenty-digit number refused below would fit
  // too, so it is the digit count that decides.
  EXPECT_EQ(parseSeed("9999999999999999999"), 9999999999999999999u);
  for (const char* bad : {"", "-1", "+1", "1.5", "12a", " 1", "10000000000000000000", "1;rm"}) {
    EXPECT_FALSE(parseSeed(bad)) << bad;
  }
}

TEST(StartOptions, ClocksAreHoursMinutesSecondsOfOneDay) {
  EXPECT_EQ(parseClock("00:00:00"), 0.0);
  EXPECT_EQ(parseClock("12:34:56"), 12 * 3600.0 + 34 * 60 + 56);
  EXPECT_EQ(parseClock("23:59:59"), 86399.0);
  for (const char* bad : {"", "24:00:00", "12:60:00", "12:00:60", "1:00:00", "12-00-00", "12:00:00 ", "aa:bb:cc"}) {
    EXPECT_FALSE(parseClock(bad)) << bad;
  }
}

// A recording starts at the hundredth of a second the window started.
TEST(StartOptions, ClocksTakeTenthsAndHundredthsOfASecond) {
  EXPECT_EQ(parseClock("12:34:56.78"), 12 * 3600.0 + 34 * 60 + 56 + 0.78);
  EXPECT_EQ(parseClock("23:59:59.99"), 86399.0 + 0.99);
  // Digits count by their place: ".5" is five tenths and ".05" five hundredths.
  EXPECT_EQ(parseClock("00:00:00.5"), 0.5);
  EXPECT_EQ(parseClock("00:00:00.05"), 0.05);
  for (const char* bad : {"12:00:00.", "12:00:00.123", "12:00:00,50", "12:00:00.5x", "12:00:00.-5", "12:00:60.00",
                          "12:00:00 50", "12:00:0.50"}) {
    EXPECT_FALSE(parseClock(bad)) << bad;
  }
}

// Two languages by their codes, in lower case, nothing else; the refusal names
// both and shows no control byte of what it was given.
TEST(StartOptions, LanguagesAreEnAndLt) {
  EXPECT_EQ(parseLanguage("en"), Language::English);
  EXPECT_EQ(parseLanguage("lt"), Language::Lithuanian);
  for (const char* bad : {"", "EN", "Lt", "en ", "eng", "english", "de", "l"}) EXPECT_FALSE(parseLanguage(bad)) << bad;
  EXPECT_EQ(languageRefusal("xx"), "--lang needs en (English) or lt (Lithuanian), not 'xx'");
  EXPECT_EQ(languageRefusal("a\x1b[2Jb"), "--lang needs en (English) or lt (Lithuanian), not 'a?[2Jb'");
}

}  // namespace
