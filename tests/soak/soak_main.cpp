// zorvatika-soak: the whole program on a host that feeds it a long seeded random
// stream of mouse states and keys, checking the data model's invariants on every
// polling pass. Prints what it survived; a failure prints the seed and event index.
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "core/main_loop.h"
#include "core/state/program.h"
#include "platform/program_end.h"
#include "platform/screen.h"
#include "platform/services.h"
#include "tests/soak/screen_reading.h"
#include "tests/soak/soak_host.h"

namespace {

// Exit sequence: 25 rows of 63 squares, then the trail of 300 catches up.
constexpr uint64_t kExitAnimationSteps = 25 * 63 + 300;

// Accepts text only when strtoull consumes all of it: "200" gives 200, while "12x" leaves end at
// the x and an empty string has no first character, so both exit with code 2 before any run
// begins.
uint64_t parseCount(const char* text, const char* what) {
  char* end = nullptr;
  const unsigned long long v = std::strtoull(text, &end, 10);
  if (!text[0] || *end) {
    std::fprintf(stderr, "zorvatika-soak: %s needs a whole number: %s\n", what, text);
    std::exit(2);
  }
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t events = 200000;
  uint64_t seed = 20261223;
  double clock = 12 * 3600.0;
  // Read before the arguments, so --events overrides the environment. A variable that is set but
  // empty still goes to parseCount and is refused.
  if (const char* env = std::getenv("ZORVATIKA_SOAK_EVENTS")) events = parseCount(env, "ZORVATIKA_SOAK_EVENTS");
  for (int i = 1; i < argc; ++i) {
    // An option given last, without its value, fails the i + 1 < argc test and falls through to
    // the usage message.
    if (!std::strcmp(argv[i], "--events") && i + 1 < argc) {
      events = parseCount(argv[++i], "--events");
    } else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) {
      seed = parseCount(argv[++i], "--seed");
    } else if (!std::strcmp(argv[i], "--clock") && i + 1 < argc) {
      // Wraps to a time of day: 86400 becomes 0 and 90000 becomes 3600.
      clock = static_cast<double>(parseCount(argv[++i], "--clock") % 86400);
    } else {
      std::fprintf(stderr, "usage: zorvatika-soak [--events N] [--seed N] [--clock SECONDS-SINCE-MIDNIGHT]\n");
      return 2;
    }
  }

  const auto started = std::chrono::steady_clock::now();
  // One host serves every run, so its random stream, queued steps, clock and figures carry on when
  // a Ctrl+Break ends a program and the next one starts.
  SoakHost host(seed, events, clock);
  uint64_t runs = 0, quits = 0, breakEnds = 0;
  bool finished = false;

  try {
    while (!finished) {
      ++runs;
      Services sv(host);
      // Gives each run its own seed that the command line can reproduce: with seed 1 the second
      // run gets 7921.
      sv.fixSeed(seed * 7919 + runs);
      Program p(sv);
      // Clears leftover keys, a pending break and the end tracking, so the checks below judge this
      // run alone.
      host.attach(&p);
      const ProgramEnd end = runProgramToEnd(p);
      // Detaches before p goes out of scope, so the host keeps no dangling pointer. A null attach
      // skips resetEndTracking, which leaves the animation count and the two flags readable below.
      host.attach(nullptr);

      if (end.scriptRanOut) throw SoakFailure{"the program saw its input run out"};
      if (end.exitCode != 0) throw SoakFailure{"exit code " + std::to_string(end.exitCode)};
      // Each polling pass zeroes the animation count, so reaching 1575 + 300 = 1875 means the
      // whole exit sequence ran without a poll in between.
      if (host.animationStepsSincePoll() >= kExitAnimationSteps && host.lastQuitAnswerWasYes()) {
        ++quits;
        finished = host.closing();
        if (!finished) throw SoakFailure{"the quit question was answered Yes before the end"};
      } else if (host.breakTaken() && textShown(sv.screen(), "*Break*")) {
        ++breakEnds;
      } else {
        throw SoakFailure{"the program ended without a confirmed quit or a Ctrl+Break"};
      }
    }
  } catch (const SoakFailure& f) {
    // SoakFailure does not derive from std::exception, so it needs its own handler.
    std::fprintf(stderr, "SOAK FAILURE (seed %llu, event %llu, pass %llu, run %llu): %s\nlast steps:\n%s",
                 static_cast<unsigned long long>(seed), static_cast<unsigned long long>(host.eventIndex()),
                 static_cast<unsigned long long>(host.figures().polls), static_cast<unsigned long long>(runs),
                 f.message.c_str(), host.recentSteps().c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "SOAK FAILURE (seed %llu, event %llu): exception %s\nlast steps:\n%s",
                 static_cast<unsigned long long>(seed), static_cast<unsigned long long>(host.eventIndex()), e.what(),
                 host.recentSteps().c_str());
    return 1;
  }

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // figures() returns a copy with the midnights filled in from the clock; binding it to a const
  // reference keeps it alive until main returns.
  const SoakFigures& f = host.figures();
  std::printf(
      "soak survived: seed %llu, %llu events, %llu polling passes, %llu invariant checks (%llu on the work screen), %llu menu commands, "
      "%llu builds, %llu midnights, %llu iteration counts taken, %llu build chunks kept alive, %llu runs (%llu ended by Ctrl+Break, %llu by the closing quit), "
      "%llu quit Yes answers turned into No, %llu stray digits kept from the iteration prompt, "
      "at most %llu element and %llu contour vectors, largest build %llu vectors%s, peak memory %ld KiB, %.1f s\n",
      static_cast<unsigned long long>(seed), static_cast<unsigned long long>(f.events),
      static_cast<unsigned long long>(f.polls), static_cast<unsigned long long>(f.checks),
      static_cast<unsigned long long>(f.workScreenChecks),
      static_cast<unsigned long long>(f.commands), static_cast<unsigned long long>(f.builds),
      static_cast<unsigned long long>(f.midnights),
      static_cast<unsigned long long>(f.countsEntered), static_cast<unsigned long long>(f.keepAlives),
      static_cast<unsigned long long>(runs), static_cast<unsigned long long>(breakEnds),
      static_cast<unsigned long long>(quits), static_cast<unsigned long long>(f.yesFiltered),
      static_cast<unsigned long long>(f.digitsFiltered), static_cast<unsigned long long>(f.maxElements),
      static_cast<unsigned long long>(f.maxContour), static_cast<unsigned long long>(f.maxUsage),
      f.cappedSeen ? " (the 14500 limit reached too)" : "", usage.ru_maxrss, seconds);
  return 0;
}
