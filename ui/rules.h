/*
 * Declares the rules screen; a forward declaration suffices because Program is passed by
 * reference.
 */
#pragma once

struct Program;

void showRules(Program& p);
