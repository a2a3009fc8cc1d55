#pragma once

#include "platform/screen_kind.h"

// What the person points with: the words of the help differ.
enum class Pointing { Mouse, Touch };

// One or two sentences of English help for the screen the program has up:
// what to do next there, in the words of the device. The program's own texts
// stay as they are; this goes beside them (the line under the page's screen).
const char* screenHelp(ScreenKind kind, Pointing pointing);
