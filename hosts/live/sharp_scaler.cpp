#include "hosts/live/sharp_scaler.h"

#include <algorithm>

namespace {

// Each 8-bit channel from a towards b by weight/256.
uint32_t blend(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t keep = 256 - weight;
  const uint32_t evenChannels = (((a & 0x00ff00ffu) * keep + (b & 0x00ff00ffu) * weight) >> 8) & 0x00ff00ffu;
  const uint32_t oddChannels = (((a >> 8) & 0x00ff00ffu) * keep + ((b >> 8) & 0x00ff00ffu) * weight) & 0xff00ff00u;
  return evenChannels | oddChannels;
}

}  // namespace

SharpScaler::Axis::Axis(int screenSize, int shownSize, int prescale)
    : taps(scaleTaps(screenSize, shownSize, prescale)), firstShown(screenSize, shownSize), lastShown(screenSize, -1) {
  for (int i = 0; i < shownSize; ++i) {
    const int from = taps.first[i];
    const int to = taps.weight[i] ? from + 1 : from;
    for (int p = from; p <= to; ++p) {
      firstShown[p] = std::min(firstShown[p], i);
      lastShown[p] = std::max(lastShown[p], i);
    }
  }
  // A screen pixel no shown pixel reads (only when shown smaller than the
  // screen) borrows its neighbour's, so a change there still sends something.
  for (int p = 1; p < screenSize; ++p) {
    if (lastShown[p] < 0) {
      firstShown[p] = firstShown[p - 1];
      lastShown[p] = lastShown[p - 1];
    }
  }
}

SharpScaler::SharpScaler(const ScreenFit& fit)
    : fit_(fit), columns_(Screen::kWidth, fit.width, fit.prescale), rows_(Screen::kHeight, fit.height, fit.prescale), out_(fit.width) {
  for (auto& line : lines_) line.resize(fit.width);
}

// Screen row `screenRow` scaled across (the columns given), kept in one of two
// slots while the rows read it in turn.
const uint32_t* SharpScaler::across(const uint32_t* frame, int screenRow, int slot, Span columns) {
  uint32_t* line = lines_[slot].data();
  if (lineRow_[slot] == screenRow) return line;
  const uint32_t* source = frame + static_cast<std::ptrdiff_t>(screenRow) * Screen::kWidth;
  for (int x = columns.first; x <= columns.last; ++x) {
    const int from = columns_.taps.first[x];
    const uint32_t weight = columns_.taps.weight[x];
    line[x] = weight ? blend(source[from], source[from + 1], weight) : source[from];
  }
  lineRow_[slot] = screenRow;
  return line;
}

void SharpScaler::scale(const uint32_t* frame, Span rows, Span columns, const WriteRow& writeRow) {
  lineRow_[0] = lineRow_[1] = -1;  // the frame may have changed since the last call
  rows = {std::max(rows.first, 0), std::min(rows.last, fit_.height - 1)};
  columns = {std::max(columns.first, 0), std::min(columns.last, fit_.width - 1)};
  const int count = columns.last - columns.first + 1;
  if (count <= 0) return;
  for (int r = rows.first; r <= rows.last; ++r) {
    const int y = rows_.taps.first[r];
    const uint32_t weight = rows_.taps.weight[r];
    // Rows alternate between the slots by screen row, so a pair of rows read
    // together are never in the same slot.
    const uint32_t* upper = across(frame, y, y & 1, columns);
    if (!weight) {
      writeRow(r, columns.first, upper + columns.first, count);
      continue;
    }
    const uint32_t* lower = across(frame, y + 1, (y + 1) & 1, columns);
    for (int x = columns.first; x <= columns.last; ++x) out_[x] = blend(upper[x], lower[x], weight);
    writeRow(r, columns.first, out_.data() + columns.first, count);
  }
}
