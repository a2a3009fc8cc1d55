#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/pass_kernels.h"

// Every set of kernels this build has, and the choice of the one the builds run:
// the fastest this machine runs, unless the environment variable
// ZORVATIKA_KERNELS names another. All give the same bits.

struct KernelSet {
  const char* name;  // what ZORVATIKA_KERNELS calls it
  bool (*available)();
  // The fast passes' inner loops; both empty in "plain", which runs the plain passes.
  PassKernels passes;
  ColorSteps colorSteps;

  bool plain() const { return passes.grow == nullptr; }
};

inline constexpr const char* kKernelsVariable = "ZORVATIKA_KERNELS";

// The plain passes first, the fastest last.
std::span<const KernelSet> builtKernelSets();
// nullptr when the build has no set of that name.
const KernelSet* kernelSetNamed(std::string_view name);
// The last of the built sets that this machine runs.
const KernelSet& machineKernelSet();

// set is null when the name is refused; refusal is then one line that names the
// sets this machine runs.
struct KernelChoice {
  const KernelSet* set = nullptr;
  std::string refusal;
};
// The set named; no name or an empty one chooses the machine's.
KernelChoice chooseKernelSet(const char* name);
// The choice ZORVATIKA_KERNELS makes as it is set now. The programs' entries ask
// at start, to refuse a bad name before anything runs.
KernelChoice kernelSetFromEnvironment();

// What every build runs unless told otherwise: the environment's choice, made
// once (the machine's set if the name was refused).
const KernelSet& activeKernelSet();
