#pragma once

struct Program;

// The bevel of a raised panel and the shadow it casts to the lower right: the
// element window, the contour editor, the dialogs and the about box share them.
void raisedFrame(Program& p, float x1, float y1, float x2, float y2);
void dropShadow(Program& p, float x1, float y1, float x2, float y2);
