// The screen's drawing operations fed any numbers: lines, boxes, filled boxes,
// circles, arcs and ellipses with coordinates, radii, angles and aspects of any
// size (infinite and NaN included), pixels, text and numbers. Nothing may write
// outside the frame, and the frame holds colour indexes 0-15 only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/screen.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

// One byte modulo 14 picks each operation and the bytes after it supply the arguments. Reads past
// the end give zeros, so an operation cut short by the end of the input still runs, and the cap of
// 64 bounds the work per input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  static Screen s;  // reused: clearing is cheaper than building
  // The static screen still holds the previous input's pixels and palette; without both resets a
  // failure could depend on an input other than the one being replayed.
  s.clear();
  s.resetPalette();
  for (int op = 0; op < 64 && !in.done(); ++op) {
    switch (in.byte() % 14) {
      case 0: {
        // Separate declarators are read left to right, which fixes which bytes become which
        // argument; several reads inside one call's argument list would have no fixed order.
        const float x = in.coordinate(), y = in.coordinate(), c = in.coordinate();
        s.setPixel(x, y, c);
        break;
      }
      case 1: {
        const float x = in.coordinate(), y = in.coordinate();
        const int v = s.pixel(x, y);
        FUZZ_CHECK(v >= -1 && v <= 15);
        break;
      }
      case 2: {
        const float x1 = in.coordinate(), y1 = in.coordinate(), x2 = in.coordinate(), y2 = in.coordinate();
        s.line(x1, y1, x2, y2, in.coordinate());
        break;
      }
      case 3: {
        const float x2 = in.coordinate(), y2 = in.coordinate();
        s.lineFromCurrent(x2, y2, in.coordinate());
        break;
      }
      case 4: {
        const float x1 = in.coordinate(), y1 = in.coordinate(), x2 = in.coordinate(), y2 = in.coordinate();
        s.box(x1, y1, x2, y2, in.coordinate());
        break;
      }
      case 5: {
        const float x1 = in.coordinate(), y1 = in.coordinate(), x2 = in.coordinate(), y2 = in.coordinate();
        s.filledBox(x1, y1, x2, y2, in.coordinate());
        break;
      }
      case 6: {
        const float x = in.coordinate(), y = in.coordinate(), r = in.coordinate();
        s.circle(x, y, r, in.coordinate());
        break;
      }
      case 7: {
        const float x = in.coordinate(), y = in.coordinate(), r = in.coordinate(), c = in.coordinate();
        // Near-screen coordinates span -999 to 799, so most angles fall between about -20 and 16,
        // negative ones and start above end included.
        const float start = in.coordinate() / 50, end = in.coordinate() / 50;
        s.arc(x, y, r, c, start, end);
        break;
      }
      case 8: {
        const float x = in.coordinate(), y = in.coordinate(), r = in.coordinate(), c = in.coordinate();
        s.ellipse(x, y, r, c, in.coordinate() / 64);
        break;
      }
      case 9: {
        // Raw bit patterns reach NaN, infinities and denormals far more often than coordinate(),
        // which takes that path for only 56 of 256 kind bytes.
        const float x = in.anyFloat(), y = in.anyFloat(), r = in.anyFloat(), c = in.anyFloat();
        const float start = in.anyFloat(), end = in.anyFloat();
        s.arc(x, y, r, c, start, end);
        break;
      }
      case 10: {
        const int row = static_cast<int16_t>(in.word()), column = static_cast<int16_t>(in.word());
        s.locate(row, column);
        s.setTextColor(static_cast<int16_t>(in.word()));
        break;
      }
      case 11: {
        const std::size_t n = in.byte() % 100;
        // The view points straight into the input, so it is cut to what is left and taken before
        // skip() moves on: n = 50 with 10 bytes left prints 10.
        const std::string_view text(reinterpret_cast<const char*>(in.here()), n < in.left() ? n : in.left());
        in.skip(n);
        s.print(text, in.byte() & 1);
        break;
      }
      case 12: {
        double v = 0;
        const float f = in.anyFloat();
        // Scaling by 1e300 goes beyond single precision; a float above about 1.8e8 becomes
        // infinity.
        v = (in.byte() & 1) ? static_cast<double>(f) : static_cast<double>(f) * 1e300;
        std::array<char, 32> out{};
        const std::size_t room = in.byte() % 20;
        const auto written = Screen::formatNumber(v, out.data(), room);
        FUZZ_CHECK(written <= room);
        s.printNumber(v, in.byte() & 1);
        break;
      }
      case 13: {
        const int index = static_cast<int16_t>(in.word());
        long color = static_cast<int32_t>(in.word() | static_cast<uint32_t>(in.word()) << 16);
        s.setPalette(index, color);
        break;
      }
    }
    // Checked after each operation, so a failure stops at the one that moved the cursor out.
    FUZZ_CHECK(s.textRow() >= 1 && s.textRow() <= Screen::kRows);
    FUZZ_CHECK(s.textColumn() >= 1 && s.textColumn() <= Screen::kColumns);
  }
  FUZZ_CHECK(onlyColourIndexes(s));
  // Palette components have six bits, as on VGA, whatever colour number setPalette was given.
  for (const auto& c : s.palette()) FUZZ_CHECK(c.r <= 63 && c.g <= 63 && c.b <= 63);
  return 0;
}
