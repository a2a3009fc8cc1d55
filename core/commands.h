#pragma once

struct Program;

// The menu commands that are more than one call of another part.
void takeBackLastVector(Program& p);
void askForRestart(Program& p);
void showRulesThenRedraw(Program& p);
void editContourThenRedraw(Program& p);
// Builds and draws the fractal, holds the picture until a click or key, then
// lets a finished one shimmer.
void buildFractal(Program& p);
