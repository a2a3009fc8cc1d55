#pragma once

#include <string>

// Where the installed examples are: share/zorvatika/examples beside the folder
// of the program (bin/ installed, the build folder's app/ before that).
std::string examplesFolder();

// What --open NAME opens: NAME itself when it is a file, else the installed
// example of that name (koch: koch.svg in the examples), else NAME as given,
// for the refusal to name.
std::string fileToOpen(const std::string& name);
