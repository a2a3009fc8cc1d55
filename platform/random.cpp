#include "platform/random.h"

void Random::seed(uint64_t value) { state_ = value * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull; }

float Random::next() {
  // splitmix64; the top 24 bits give a float in [0, 1) exactly.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
}
