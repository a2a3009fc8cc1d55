#pragma once

struct Program;

// Makes palette entries 1 to 15 shimmer until a key or a button, then resets it.
void cyclePalette(Program& p);
