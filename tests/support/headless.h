#pragma once

#include <cstdint>
#include <string_view>

#include "core/state/program.h"
#include "hosts/script/script_host.h"
#include "platform/services.h"

// A whole program on the scripted host: virtual clock, scripted input, fixed seed.
// Nothing has started yet: call startUp (or initMouse) before anything reads the mouse.
struct Headless {
  explicit Headless(std::string_view script = {}, uint64_t seed = 1) : sv(host), p(sv) {
    host.load(script);
    sv.fixSeed(seed);
  }
  ScriptHost host;
  Services sv;
  Program p;

  int pixel(int x, int y) const { return sv.screen().pixel(static_cast<float>(x), static_cast<float>(y)); }
};
