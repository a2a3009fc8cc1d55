#pragma once

#include "platform/screen_kind.h"
#include "platform/services.h"

// A screen up for as long as this lives (a dialog, an editor); the screen
// before it is up again afterwards.
class ShownScreen {
 public:
  ShownScreen(Services& services, ScreenKind kind) : services_(services), before_(services.showScreen(kind)) {}
  ~ShownScreen() { services_.showScreen(before_); }
  ShownScreen(const ShownScreen&) = delete;
  ShownScreen& operator=(const ShownScreen&) = delete;

 private:
  Services& services_;
  ScreenKind before_;
};
