#include "hosts/sdl/stop_signals.h"

#include <SDL_hints.h>

#include <csignal>
#include <ctime>

namespace {

sigset_t stopSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

}  // namespace

StopSignals::StopSignals() {
  // SDL would turn them into a quit event, which cannot tell a signal from a
  // closed window.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const sigset_t set = stopSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

bool StopSignals::take() {
  const sigset_t set = stopSet();
  const timespec now{0, 0};
  const int signal = sigtimedwait(&set, nullptr, &now);
  if (signal <= 0) return false;
  if (received_ == 0) received_ = signal;
  return true;
}
