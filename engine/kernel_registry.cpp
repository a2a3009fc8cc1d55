/*
 * Keeps a constant table of kernel sets and picks one by name or by what the processor offers. The
 * environment's choice goes through chooseKernelSet, and activeKernelSet holds on to its first
 * answer, so later changes to the variable don't reach it.
 */
#include "engine/kernel_registry.h"

#include <cstdlib>

namespace {

bool always() { return true; }

// Order matters: machineKernelSet takes the last available entry, so a faster set goes further
// down.
constexpr KernelSet kSets[] = {
    {"plain", always, {nullptr, nullptr}, scalar_kernels::colorSteps},
    {"scalar", always, {scalar_kernels::grow, scalar_kernels::replace}, scalar_kernels::colorSteps},
#if defined(ZORVATIKA_AVX2_KERNELS)
    {"avx2", avx2_kernels::available, {avx2_kernels::grow, avx2_kernels::replace}, avx2_kernels::colorSteps},
#endif
#if defined(ZORVATIKA_SIMD128_KERNELS)
    {"simd128", always, {simd128_kernels::grow, simd128_kernels::replace}, simd128_kernels::colorSteps},
#endif
};

}  // namespace

std::span<const KernelSet> builtKernelSets() { return kSets; }

const KernelSet* kernelSetNamed(std::string_view name) {
  for (const KernelSet& set : kSets)
    if (name == set.name) return &set;
  return nullptr;
}

const KernelSet& machineKernelSet() {
  const KernelSet* best = &kSets[0];
  for (const KernelSet& set : kSets)
    if (set.available()) best = &set;
  return *best;
}

KernelChoice chooseKernelSet(const char* name) {
  if (name == nullptr || *name == '\0') return {&machineKernelSet(), {}};
  const KernelSet* set = kernelSetNamed(name);
  // A set that is built but can't run here is refused just like an unknown name.
  if (set && set->available()) return {set, {}};
  std::string refusal = std::string(kKernelsVariable) + "=" + name + " names no kernels this machine runs; it runs";
  // Gives "it runs plain, scalar" when those two are available.
  const char* separator = " ";
  for (const KernelSet& known : kSets)
    if (known.available()) {
      refusal = refusal + separator + known.name;
      separator = ", ";
    }
  return {nullptr, refusal};
}

KernelChoice kernelSetFromEnvironment() { return chooseKernelSet(std::getenv(kKernelsVariable)); }

const KernelSet& activeKernelSet() {
  // Initialised once, even if threads race here; the refusal text is dropped.
  static const KernelSet* const chosen = [] {
    const KernelChoice choice = kernelSetFromEnvironment();
    return choice.set ? choice.set : &machineKernelSet();
  }();
  return *chosen;
}
