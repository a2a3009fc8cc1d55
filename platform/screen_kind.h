#pragma once

// Which screen the program has up, for a host that tells the person what to do
// there (the page's line under the screen). The program says it where it
// enters each one; nothing on the screen depends on it.
enum class ScreenKind {
  Starting,
  Work,
  PullDown,
  ContourEditor,
  Fractal,
  Shimmer,
  RulesQuestion,
  NumberEntry,
  YesNo,
  About,
  Closing,
  Break,  // the last: the help table counts on it
};
