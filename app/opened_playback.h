#pragma once

#include "hosts/live/live_host.h"
#include "hosts/script_format/fresh_start.h"

// Plays a fresh start's input into a live host (the window, the page), up to
// the step that would end the program, if one does: the Yes to the quit
// question, the key after a break. That step is found by playing the input
// headless first, with the replay tool's cursor and clock, so a session that
// ended by quitting stays at its quit question, and the host says so once it
// is there. (The replay tool plays such a file to its end.)
void playOpened(LiveHost& host, const FreshStart& start);

// The input a live host plays of `start`: all of it, or what comes before the
// step that would end the program (`cut`).
struct OpenedInput {
  std::vector<ScriptCommand> input;
  bool cut = false;
};
OpenedInput inputUpToTheEnd(const FreshStart& start);
