#pragma once

struct Program;

// Start-up: arrays, screen mode, iteration count 3, mouse routine and driver,
// random seed from the timer, the default diagonal contour.
void startUp(Program& p);
