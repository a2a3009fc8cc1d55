#pragma once

#include <ctime>
#include <string>
#include <string_view>

// The name of a file the person saves at the local time `when`, the `n`th of
// that second: zorvatika-YYYYMMDD-HHMMSS plus the extension for the first,
// then -2, -3, ... before it. Screenshots, pictures and drawings are all named
// so; a kind of file that is not a picture of the screen says so after the
// program's name (zorvatika-session-...).
std::string stampedName(std::time_t when, int n, std::string_view extension, std::string_view kind = {});
