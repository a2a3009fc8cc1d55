#pragma once

#include "platform/language.h"
#include "platform/screen_help.h"

// The line of English help for every screen of the program in a language, in
// the words of a mouse and of a finger: what the screen shows and what to do
// there, naming the words the screen shows. The menu's part comes from the
// menu's own table.
ScreenHelpTable screenHelpTexts(Language language);
