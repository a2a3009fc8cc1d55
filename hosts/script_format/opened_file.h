#pragma once

#include <string>
#include <string_view>

// A file someone asks to open, as the script to play from a fresh start: a
// session script as it is, or the recipe inside a drawing. Anything else is
// refused with one line that says why. Reads nothing itself: the replay tool,
// the window and the page each hand over the file's bytes.
struct OpenedFile {
  std::string script;   // what to play (checked to be a script)
  std::string refusal;  // why not, when the file cannot be opened
  bool drawing = false;  // the script is a drawing's recipe
  bool opened() const { return refusal.empty(); }
};
OpenedFile scriptToOpen(std::string_view bytes);
