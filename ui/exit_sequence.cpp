#include "ui/exit_sequence.h"

#include "core/program.h"

// PLACEHOLDER: to be implemented.
#include "platform/program_end.h"
void exitSequence(Program&) { throw ProgramEnd{0}; }
