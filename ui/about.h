/*
 * Declares the about box and the sparkle and logo drawing it uses.
 */
#pragma once

struct Program;

void showAbout(Program& p);
void aboutSparkles(Program& p, float x1, float y1, float x2, float y2);
void drawLogo(Program& p, float x, float y, float color);
