#pragma once

// Opens /dev/null on each of standard input, output and error that is closed,
// so that the next file opened cannot take its number (and get the program's
// messages, or have its writes read as them). Called first thing in main.
// Returns false when /dev/null cannot be opened.
bool openClosedStandardStreams();
