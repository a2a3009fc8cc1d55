#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/state/mouse.h"
#include "core/state/program.h"
#include "hosts/script/script_host.h"
#include "platform/program_end.h"
#include "platform/services.h"
#include "tests/support/catch_end.h"

// A scripted host that lets a test look at the screen after every animation step.
struct StepHost : ScriptHost {
  std::function<void(const Screen&, double seconds)> onStep;
  int steps = 0;
  void animationStep(const Display& display, double seconds) override {
    ++steps;
    if (onStep) onStep(display.screen, seconds);
    ScriptHost::animationStep(display, seconds);
  }
};

// A program on that host, with the mouse routine loaded.
struct StepFixture {
  explicit StepFixture(std::string_view script = {}, uint64_t seed = 1) : sv(host), p(sv) {
    host.load(std::string(script) + "\nwait 30\n");
    sv.seedRandom(static_cast<double>(seed));
    initMouse(p);
  }
  std::optional<ProgramEnd> run(const std::function<void()>& operation) { return catchEnd(operation); }
  Screen& screen() { return sv.screen(); }

  StepHost host;
  Services sv;
  Program p;
};
