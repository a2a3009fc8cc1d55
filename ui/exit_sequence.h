#pragma once

struct Program;

// The closing animation, then the end of the program. Never returns.
[[noreturn]] void exitSequence(Program& p);
