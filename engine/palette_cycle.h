#pragma once

struct Program;

// Makes palette entries 1 to 15 shimmer until a key or a button, then resets it.
void cyclePalette(Program& p);

// One frame's drift of a phase: phase + step, and back to 0 once it has passed
// 62.832 (a phase equal to it goes on).
float driftPhase(float phase, float step);
// The palette value of entry k (1 to 15) for the three phases: 65536 b + 256 g + r.
long cycleColor(int k, float pB, float pG, float pR);
