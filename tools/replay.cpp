// PLACEHOLDER: the replay tool; to be completed.
#include <cstdio>

int main() {
  std::puts("zorvatika-replay: not built yet");
  return 2;
}
