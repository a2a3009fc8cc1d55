#pragma once

// Each named quantity is stored as a float; each formula is evaluated in double
// and rounded to float once, when it is stored.

float vectorLength(float x1, float y1, float x2, float y2);
void rotatePoint(float x, float y, float c, float s, float& rx, float& ry);
// The turn that carries reference B onto target A, coordinates in Vector field order.
void vectorAngle(float ax1, float ax2, float bx1, float bx2, float ay1, float ay2, float by1,
                 float by2, float& cosine, float& sine);
