#pragma once

#include <functional>
#include <optional>

#include "platform/program_end.h"

// Runs an operation; gives back how the program ended, if it did.
inline std::optional<ProgramEnd> catchEnd(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const ProgramEnd& end) {
    return end;
  }
  return std::nullopt;
}
