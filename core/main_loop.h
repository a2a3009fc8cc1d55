#pragma once

#include "platform/program_end.h"

struct Program;

// The main loop: never returns; the program ends by ProgramEnd (quit or break).
[[noreturn]] void runMainLoop(Program& p);

// Start-up, then the main loop; returns the exit code once the program has ended.
int runProgram(Program& p);
// The same, telling also how it ended (a replay script that ran out, for instance).
ProgramEnd runProgramToEnd(Program& p);
