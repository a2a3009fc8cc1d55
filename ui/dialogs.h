#pragma once

struct Program;

void askRestart(Program& p, float& result);
void askQuit(Program& p);
