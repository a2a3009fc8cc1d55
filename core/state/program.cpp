#include "core/state/program.h"

Program::Program(Services& services)
    : sv(services),
      fractalStorage(std::make_unique<std::array<Vector, kFractalCapacity + 1>>()),
      fractalVectors(*fractalStorage) {}
