#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/screen.h"

// A broken promise found by a fuzz target: report it and abort, so that libFuzzer
// keeps the input and the replay test fails.
#define FUZZ_CHECK(condition)                                                        \
  do {                                                                               \
    if (!(condition)) {                                                              \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                  \
    }                                                                                \
  } while (0)

// Every pixel of the frame is a colour index 0-15.
inline bool onlyColourIndexes(const Screen& s) {
  for (int y = 0; y < Screen::kHeight; ++y) {
    const uint8_t* row = s.row(y);
    uint8_t high = 0;
    for (int x = 0; x < Screen::kWidth; ++x) high |= row[x];
    if (high > 15) return false;
  }
  return true;
}

// The two frames hold the same pixels.
inline bool sameFrame(const Screen& a, const Screen& b) {
  return std::memcmp(a.row(0), b.row(0), static_cast<std::size_t>(Screen::kWidth) * Screen::kHeight) == 0;
}
