#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/expand_passes.h"
#include "engine/float_bits.h"
#include "engine/pass_kernels.h"

// The same passes as the plain ones (engine/passes_plain.cpp), with savings
// that cannot change a bit:
// - the reference vector is always (0, 0)-(w, 0): its part of the angle steps
//   is worked out once per build (HorizontalTurn);
// - visits are measured and laid in groups by the kernels (engine/pass_kernels.h),
//   several groups at a time in the vector unit when there is one;
// - at the cap every copy of a visit but the in-place one lands in the last
//   slot and is overwritten by the next visit's: only a copy that is read
//   afterwards, or seen at a keep-alive, is computed;
// - exact early stops. Once the array is full, each slot c below the last two
//   evolves on its own (it becomes copy E laid onto itself), and so does slot
//   14499 (its copy E - 1 is what visit 14500 reads); slot 14500 after a pass is
//   a function of slot 14499 alone. So a slot whose in-place copy equals itself
//   bit for bit stays so for ever and is visited no more, and after a pass in
//   which no slot of 1 to 14499 changed a bit, every later pass leaves the array
//   as it is: the build stops there.
//
// The host sees exactly what the plain passes show it: the start of every pass,
// skipped ones too, and a keep-alive after every 4096 visits of the plain count
// (visits skipped by the stops count too). At each keep-alive the array holds
// what the plain passes hold at that moment (the last slot then holds the dead
// copy of the visit just made), so a Ctrl+Break honoured there leaves the same
// state behind.

namespace {

constexpr int kLast = kFractalCapacity;  // slot 14500

class FastPasses {
 public:
  FastPasses(Program& p, int elementCount, float w, const PassKernels& kernels)
      : p_(p),
        fv_(p.fractalVectors.data()),
        setup_(p.elementVectors.data(), elementCount, w),
        kernels_(kernels),
        elementCount_(elementCount),
        copies_(elementCount - 1) {}

  const PassCounts& counts() const { return counts_; }

  int run(int iterationCount, bool& capped) {
    passCount_ = iterationCount;
    int n = 1;
    if (copies_ > 0)
      while (pass_ < passCount_ && n < kLast) {
        startPass();
        n = growingPass(n, capped);
      }
    if (pass_ < passCount_) {
      if (copies_ == 0)
        singleSlotPasses();
      else
        fullPasses(capped);
    }
    counts_.plainVisits = visits_;
    return n;
  }

 private:
  // The host hears of each pass as it starts, the skipped ones too.
  void startPass() { p_.sv.buildProgress(++pass_, passCount_); }

  // Visits before the next keep-alive of the plain count.
  int64_t untilKeepAlive() const { return nextKeepAlive_ - visits_; }
  // Counts visits made (or skipped), never past a keep-alive point, and calls the
  // host when one is reached.
  void countVisits(int64_t count) {
    visits_ += count;
    if (visits_ == nextKeepAlive_) {
      nextKeepAlive_ += kVisitsPerKeepAlive;
      p_.sv.keepAlive();
    }
  }

  Vector deadCopy(const Vector& old) {
    made(1, 1);
    return setup_.copy(copies_, old, setup_.measure(old));
  }
  void made(int64_t visits, int64_t copies) {
    counts_.visits += visits;
    counts_.copies += copies;
  }

  // A pass that starts below the cap; returns the new n.
  int growingPass(int n, bool& capped) {
    const int m = n;
    int c = 1;
    while (c <= m) {
      if (n == kLast) {
        capped = true;  // the copies of the visits left find no slot
        inPlaceOnly(c, m);
        break;
      }
      const int room = (kLast - n) / copies_;  // visits whose copies all find a slot
      if (room == 0) {
        crossingVisit(c, n);
        capped = true;
        countVisits(1);
        ++c;
        continue;
      }
      const int count = static_cast<int>(std::min<int64_t>({m - c + 1, room, untilKeepAlive()}));
      kernels_.grow(setup_, fv_, c, count, n);
      made(count, static_cast<int64_t>(count) * elementCount_);
      n += count * copies_;
      c += count;
      countVisits(count);
    }
    return n;
  }

  // The visit whose copies run out of slots: copies up to the free ones, the
  // rest all into the last slot (the last of them stays), then in place.
  void crossingVisit(int c, int& n) {
    const Vector a = fv_[c];
    const Measure t = setup_.measure(a);
    const int free = kLast - n;  // 1 to copies - 1
    made(1, free + 1);
    for (int j = 1; j < free; ++j) fv_[n + j] = setup_.copy(j, a, t);
    fv_[kLast] = setup_.copy(copies_, a, t);
    n = kLast;
    fv_[c] = setup_.copy(elementCount_, a, t);
  }

  // Visits c to m < 14500 at the cap, in the pass that reached it: in place only,
  // the last slot as the plain passes leave it after each keep-alive's visit and
  // after the pass.
  void inPlaceOnly(int c, int m) {
    while (c <= m) {
      const int end = static_cast<int>(std::min<int64_t>(m, c + untilKeepAlive() - 1));
      const Vector old = fv_[end];
      list_.resize(static_cast<std::size_t>(end - c + 1));
      for (int i = c; i <= end; ++i) list_[static_cast<std::size_t>(i - c)] = static_cast<uint16_t>(i);
      kernels_.replace(setup_, fv_, list_.data(), end - c + 1, list_.data());
      made(end - c + 1, end - c + 1);
      fv_[kLast] = deadCopy(old);
      countVisits(end - c + 1);
      c = end + 1;
    }
  }

  // Passes over the full array, with the early stops.
  void fullPasses(bool& capped) {
    capped = true;  // every pass over a full array has a copy without a slot
    // The slots below the last two that may still change, in increasing order.
    std::vector<uint16_t> active(kLast - 2);
    for (int i = 0; i < kLast - 2; ++i) active[static_cast<std::size_t>(i)] = static_cast<uint16_t>(i + 1);
    std::size_t activeCount = active.size();
    while (pass_ < passCount_) {
      startPass();
      bool changed = false;
      std::size_t read = 0, kept = 0;
      int c = 1;
      while (c <= kLast) {
        const int end = static_cast<int>(std::min<int64_t>(kLast, c + untilKeepAlive() - 1));
        const bool deadCopyShows = end <= kLast - 2;
        const Vector old = deadCopyShows ? fv_[end] : Vector{};
        const int upTo = std::min(end, kLast - 2);
        const std::size_t count = static_cast<std::size_t>(
            std::upper_bound(active.begin() + static_cast<std::ptrdiff_t>(read),
                             active.begin() + static_cast<std::ptrdiff_t>(activeCount), upTo) -
            (active.begin() + static_cast<std::ptrdiff_t>(read)));
        if (count > 0) {
          const int still = kernels_.replace(setup_, fv_, &active[read], static_cast<int>(count), &active[kept]);
          made(static_cast<int64_t>(count), static_cast<int64_t>(count));
          changed |= still > 0;
          read += count;
          kept += static_cast<std::size_t>(still);
        }
        if (deadCopyShows) {
          fv_[kLast] = deadCopy(old);
        } else {
          if (c <= kLast - 1) changed |= visitSecondLast();
          if (end == kLast) visitLast();
        }
        countVisits(end - c + 1);
        c = end + 1;
      }
      activeCount = kept;
      if (!changed) {
        settled();
        return;
      }
    }
  }

  // Slot 14499 in a full pass: its copy E - 1 goes to the last slot, copy E in place.
  bool visitSecondLast() {
    made(1, 2);
    const Vector a = fv_[kLast - 1];
    const Measure t = setup_.measure(a);
    fv_[kLast] = setup_.copy(copies_, a, t);
    const Vector v = setup_.copy(elementCount_, a, t);
    fv_[kLast - 1] = v;
    return !sameBits(v, a);
  }

  // Slot 14500 in a full pass: its own copies all land in itself; copy E stays.
  void visitLast() {
    made(1, 1);
    const Vector a = fv_[kLast];
    fv_[kLast] = setup_.copy(elementCount_, a, setup_.measure(a));
  }

  // The passes left after one that changed no bit: every one of them leaves the
  // array as it is. Only the host's calls are left to make, each keep-alive with
  // the last slot as the plain pass holds it at that visit.
  void settled() {
    const Vector last = fv_[kLast];
    while (pass_ < passCount_) {
      startPass();
      ++counts_.settledPasses;
      const int64_t start = visits_;
      while (nextKeepAlive_ <= start + kLast) {
        const int c = static_cast<int>(nextKeepAlive_ - start);
        fv_[kLast] = c < kLast ? deadCopy(fv_[c]) : last;
        countVisits(untilKeepAlive());
      }
      visits_ = start + kLast;
    }
    fv_[kLast] = last;
  }

  // E = 1: n stays 1 and slot 1 evolves on its own, until it keeps its bits.
  void singleSlotPasses() {
    bool settledSlot = false;
    while (pass_ < passCount_) {
      startPass();
      if (settledSlot) ++counts_.settledPasses;
      if (!settledSlot) {
        made(1, 1);
        const Vector a = fv_[1];
        const Vector v = setup_.copy(1, a, setup_.measure(a));
        fv_[1] = v;
        settledSlot = sameBits(v, a);
      }
      countVisits(1);
    }
  }

  Program& p_;
  Vector* fv_;
  const PassSetup setup_;
  const PassKernels& kernels_;
  const int elementCount_;
  const int copies_;
  int pass_ = 0, passCount_ = 0;
  int64_t visits_ = 0;
  int64_t nextKeepAlive_ = kVisitsPerKeepAlive;
  std::vector<uint16_t> list_;
  PassCounts counts_;
};

}  // namespace

PassSetup::PassSetup(const Vector* elementVectors, int count, float width)
    : turn(width),
      element(elementVectors),
      elementCount(count),
      w(width),
      inverse(1.0 / static_cast<double>(width)) {
  boundedElement = true;
  for (int i = 1; i <= count; ++i) {
    const Vector& e = elementVectors[i];
    for (float v : {e.x1, e.x2, e.y1, e.y2}) boundedElement &= std::fabs(v) <= 0x1p100f;
  }
  unitReference = floatBits(turn.ubx) == floatBits(1.0f) && floatBits(turn.uby) == 0;
  auto pointOf = [this](float x, float y) {
    for (int i = 0; i < pointCount; ++i)
      if (floatBits(pointX[i]) == floatBits(x) && floatBits(pointY[i]) == floatBits(y)) return static_cast<uint8_t>(i);
    pointX[pointCount] = x;
    pointY[pointCount] = y;
    pointAtOrigin[pointCount] = x == 0 && y == 0;
    return static_cast<uint8_t>(pointCount++);
  };
  for (int j = 1; j <= count; ++j) {
    startPoint[j] = pointOf(elementVectors[j].x1, elementVectors[j].y1);
    endPoint[j] = pointOf(elementVectors[j].x2, elementVectors[j].y2);
  }
}

int fastPasses(Program& p, int elementCount, int iterationCount, float w, bool& capped, const PassKernels& kernels,
               PassCounts* counts) {
  FastPasses passes(p, elementCount, w, kernels);
  const int n = passes.run(iterationCount, capped);
  if (counts) *counts = passes.counts();
  return n;
}
