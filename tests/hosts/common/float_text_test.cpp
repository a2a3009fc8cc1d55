#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "hosts/common/float_text.h"

namespace {

std::string text(float v) {
  char out[32];
  return std::string(out, floatText(v, out));
}
std::string own(float v) {
  char out[32];
  return std::string(out, floatTextOwn(v, out));
}

// Known texts, in every build (the page's has no floating to_chars of its own).
TEST(FloatText, WritesTheShortestTextThatReadsBackTheSame) {
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0"},          {-0.0f, "-0"},           {1.0f, "1"},          {640.0f, "640"},
      {0.5f, "0.5"},        {1.0f / 3.0f, "0.33333334"}, {297.5926f, "297.5926"}, {-1e-7f, "-1e-07"},
      {0.001f, "0.001"},    {1e-5f, "1e-05"},        {1e7f, "1e+07"},      {12345678.0f, "12345678"},
      {240823472.0f, "240823472"}, {1e30f, "1e+30"}, {3.4028235e38f, "3.4028235e+38"}, {1e-45f, "1e-45"},
      {std::numeric_limits<float>::infinity(), "inf"}, {-std::numeric_limits<float>::infinity(), "-inf"}};
  for (const auto& [value, want] : cases) {
    EXPECT_EQ(text(value), want);
    EXPECT_EQ(own(value), want);
  }
}

TEST(FloatText, ReadsBackAsTheSameSingleAndAgreesWithToChars) {
  std::mt19937 random(21);
  for (int i = 0; i < 200000; ++i) {
    const uint32_t bits = random();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v)) continue;
    const std::string t = own(v);
    const float back = std::strtof(t.c_str(), nullptr);
    ASSERT_EQ(std::memcmp(&back, &v, sizeof v), 0) << t;
    ASSERT_EQ(text(v), t);
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    char out[32];
    ASSERT_EQ(std::string(out, std::to_chars(out, out + 32, v).ptr), t);
#endif
  }
}

}  // namespace
