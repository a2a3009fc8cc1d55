#include "hosts/live/sharp_scaler.h"

#include <algorithm>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Each 8-bit channel from a towards b by weight/256.
uint32_t blend(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t keep = 256 - weight;
  const uint32_t evenChannels = (((a & 0x00ff00ffu) * keep + (b & 0x00ff00ffu) * weight) >> 8) & 0x00ff00ffu;
  const uint32_t oddChannels = (((a >> 8) & 0x00ff00ffu) * keep + ((b >> 8) & 0x00ff00ffu) * weight) & 0xff00ff00u;
  return evenChannels | oddChannels;
}

}  // namespace

SharpScaler::SharpScaler(const ScreenFit& fit)
    : fit_(fit),
      columns_(scaleTaps(kWidth, fit.width, fit.prescale)),
      rows_(scaleTaps(kHeight, fit.height, fit.prescale)),
      firstShown_(kHeight, fit.height),
      lastShown_(kHeight, -1),
      out_(fit.width) {
  for (auto& line : lines_) line.resize(fit.width);
  for (int r = 0; r < fit.height; ++r) {
    const int from = rows_.first[r];
    const int to = rows_.weight[r] ? from + 1 : from;
    for (int y = from; y <= to; ++y) {
      firstShown_[y] = std::min(firstShown_[y], r);
      lastShown_[y] = std::max(lastShown_[y], r);
    }
  }
  // A screen row no shown row reads (only when shown smaller than the screen)
  // borrows its neighbour's rows, so a change there still sends something.
  for (int y = 1; y < kHeight; ++y) {
    if (lastShown_[y] < 0) {
      firstShown_[y] = firstShown_[y - 1];
      lastShown_[y] = lastShown_[y - 1];
    }
  }
}

// Screen row `screenRow` scaled across, kept in one of two slots while the
// rows read it in turn.
const uint32_t* SharpScaler::across(const uint32_t* frame, int screenRow, int slot) {
  if (lineRow_[slot] == screenRow) return lines_[slot].data();
  const uint32_t* source = frame + static_cast<std::ptrdiff_t>(screenRow) * kWidth;
  uint32_t* line = lines_[slot].data();
  for (int x = 0; x < fit_.width; ++x) {
    const int from = columns_.first[x];
    const uint32_t weight = columns_.weight[x];
    line[x] = weight ? blend(source[from], source[from + 1], weight) : source[from];
  }
  lineRow_[slot] = screenRow;
  return line;
}

void SharpScaler::scaleRows(const uint32_t* frame, int from, int to, const WriteRow& writeRow) {
  lineRow_[0] = lineRow_[1] = -1;  // the frame may have changed since the last call
  from = std::max(from, 0);
  to = std::min(to, fit_.height - 1);
  for (int r = from; r <= to; ++r) {
    const int y = rows_.first[r];
    const uint32_t weight = rows_.weight[r];
    // Rows alternate between the slots by screen row, so a pair of rows read
    // together are never in the same slot.
    const uint32_t* upper = across(frame, y, y & 1);
    if (!weight) {
      writeRow(r, upper);
      continue;
    }
    const uint32_t* lower = across(frame, y + 1, (y + 1) & 1);
    for (int x = 0; x < fit_.width; ++x) out_[x] = blend(upper[x], lower[x], weight);
    writeRow(r, out_.data());
  }
}
