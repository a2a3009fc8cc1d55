#pragma once

#include "platform/screen_help.h"

// The line of English help for every screen, in the words of a mouse and of a
// finger: what the screen shows and what to do there. The menu's part comes
// from the menu's own table.
ScreenHelpTable screenHelpTexts();
