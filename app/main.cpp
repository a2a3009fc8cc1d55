// PLACEHOLDER: the window program's entry; to be completed with the SDL host.
#include <cstdio>

int main() {
  std::puts("zorvatika: window host not built yet");
  return 2;
}
