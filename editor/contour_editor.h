/*
 * Runs the contour editor, which replaces the contour vectors held in Program.
 */
#pragma once

struct Program;

void editContour(Program& p);
