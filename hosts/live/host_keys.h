#pragma once

#include <string>

// A key as a live host sees it, before it becomes what the key poll reports.
// Each host names its own keys this way (the window from SDL's key codes, the
// page from the browser's key names); the rest is mapped once, here.
enum class HostKey {
  Other,
  Enter,
  Escape,
  Backspace,
  Tab,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete,
  Pause,  // Break comes as Pause with Ctrl
  C,      // only for Ctrl+C
  Space,  // for the keyboard pointer; the program takes a space as text
};

struct KeyPress {
  HostKey key = HostKey::Other;
  bool ctrl = false;
  bool alt = false;
  bool repeat = false;  // the key is held down and repeats
  bool shift = false;
};

struct KeyResult {
  enum Kind { Nothing, Key, Break, ToggleFullscreen };
  Kind kind = Nothing;
  std::string key;  // for Key: the key poll's text, one character or "\0" + scan code
};

// Pause, Ctrl+Break and Ctrl+C break; Alt+Enter switches fullscreen; Enter, Esc,
// Backspace and Tab are their characters; the function and cursor keys are
// extended keys. Printable keys come as text (keysFromText), not from here.
KeyResult mapKey(const KeyPress& press);

// The key poll's keys for typed text: one key a character, plain ASCII only.
template <class Out>
void keysFromText(const char* text, Out&& out) {
  for (const char* c = text; *c; ++c) {
    if (*c >= 0x20 && *c < 0x7f) out(std::string(1, *c));
  }
}
