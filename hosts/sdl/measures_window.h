#pragma once

#include <SDL.h>

#include <string>
#include <vector>

// The figure's measures in a window of their own beside the program's, in the
// screen's letters: the program's screen is never drawn on. Shown, or shown
// again with new figures, by show(); its close button takes it away. Keys
// typed in it go to the program, as in the program's window; its pointer
// events are its own.
class MeasuresWindow {
 public:
  MeasuresWindow() = default;
  ~MeasuresWindow();
  MeasuresWindow(const MeasuresWindow&) = delete;
  MeasuresWindow& operator=(const MeasuresWindow&) = delete;

  // Lines of text; the first is the title. The window opens beside `beside`
  // where the display has room. A window that cannot be made is a line on
  // standard error, and the program goes on.
  void show(const std::string& text, const std::string& title, SDL_Window* beside);
  // Whether the event is this window's pointer or window event (and so
  // handled here, not by the program's window).
  bool handled(const SDL_Event& event);
  void close();

 private:
  void paint();

  SDL_Window* window_ = nullptr;
  Uint32 id_ = 0;
  std::vector<std::string> lines_;
};
