// Save and put with any rectangle, any buffer size and, for put, any buffer
// contents. Buffers are allocated at exactly the size chosen, so a write or
// read past them is caught. A rectangle that was saved puts back unchanged.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/screen.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// A screen with every colour in use, so that a misplaced pixel shows.
const Screen& pattern() {
  static const Screen s = [] {
    Screen p;
    for (int y = 0; y < Screen::kHeight; ++y)
      for (int x = 0; x < Screen::kWidth; ++x)
        p.setPixel(static_cast<float>(x), static_cast<float>(y), static_cast<float>((x * 7 + y * 3 + x / 5) % 16));
    return p;
  }();
  return s;
}

Screen::PutMode modeOf(uint8_t b) {
  return b % 3 == 0 ? Screen::PutMode::Copy : b % 3 == 1 ? Screen::PutMode::And : Screen::PutMode::Or;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const Screen& source = pattern();
  static Screen s;
  s = source;

  // Save: any corners, a buffer of any size up to the whole screen's.
  const float x1 = in.coordinate(), y1 = in.coordinate(), x2 = in.coordinate(), y2 = in.coordinate();
  std::vector<std::byte> saved(static_cast<std::size_t>(in.word()) * 3 % 160000);
  const bool ok = s.save(x1, y1, x2, y2, saved);
  if (ok) {
    // Put back where it came from: the screen is unchanged.
    const float left = x1 < x2 ? x1 : x2, top = y1 < y2 ? y1 : y2;
    FUZZ_CHECK(s.put(left, top, saved, Screen::PutMode::Copy));
    FUZZ_CHECK(sameFrame(s, source));
    // And anywhere else, in any mode.
    s.put(in.coordinate(), in.coordinate(), saved, modeOf(in.byte()));
  }

  // Put: whatever bytes are left, as a buffer of exactly that size.
  const float px = in.coordinate(), py = in.coordinate();
  const Screen::PutMode mode = modeOf(in.byte());
  const std::vector<std::byte> raw(reinterpret_cast<const std::byte*>(in.here()),
                                   reinterpret_cast<const std::byte*>(in.here()) + in.left());
  s.put(px, py, raw, mode);
  FUZZ_CHECK(onlyColourIndexes(s));
  return 0;
}
