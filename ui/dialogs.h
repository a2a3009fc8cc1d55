/*
 * Declares the yes/no questions and their frame and shadow; askRestart changes result only on Yes.
 */
#pragma once

struct Program;

void raisedFrame(Program& p, float x1, float y1, float x2, float y2);
void dropShadow(Program& p, float x1, float y1, float x2, float y2);
void askRestart(Program& p, float& result);
void askQuit(Program& p);
