#pragma once

// Which screen the program has up, for a host that tells the person what to do
// there (the page's line under the screen). The program says it where it
// enters each one; nothing on the screen depends on it.
enum class ScreenKind {
  Starting,
  Work,
  PullDown,
  ContourEditor,
  Building,   // the passes of a build and its drawing
  Fractal,    // the build drawn, waiting for a click
  NoElement,  // a build asked for with no element to build from
  Shimmer,
  RulesQuestion,
  RulesLimitPassed,  // the rules after a build that reached the array's limit
  NumberEntry,
  RestartQuestion,
  QuitQuestion,
  About,
  Closing,
  Break,  // the last: the help table counts on it
};
