/*
 * Checks the registry by identity: lookup by name, the machine's pick and the choice from the
 * environment must each return the very entry that builtKernelSets() lists, compared by address.
 * The tests of the environment put a value in place with a scoped guard, ask for the choice, and
 * expect either a set with an empty refusal or a null set with a message. Chosen sets also build a
 * whole fractal, which is compared with the plain one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/expand.h"
#include "engine/kernel_registry.h"
#include "tests/engine/engine_support.h"
#include "tests/support/headless.h"

// The registry of kernel sets: what this build has, which one the machine runs,
// and the choice that ZORVATIKA_KERNELS makes.

namespace {

// Sets ZORVATIKA_KERNELS for one test, or clears it, and puts it back after.
class KernelsVariable {
 public:
  explicit KernelsVariable(const char* value) {
    // Copies the old value before the variable changes, since setenv and unsetenv may invalidate
    // the pointer getenv returned.
    if (const char* old = std::getenv(kKernelsVariable)) old_ = old;
    if (value)
      setenv(kKernelsVariable, value, 1);
    else
      unsetenv(kKernelsVariable);
  }
  ~KernelsVariable() {
    // A variable that was set but empty comes back unset; the registry takes both as no name.
    if (old_.empty())
      unsetenv(kKernelsVariable);
    else
      setenv(kKernelsVariable, old_.c_str(), 1);
  }

 private:
  std::string old_;
};

std::vector<std::string> builtNames() {
  std::vector<std::string> names;
  for (const KernelSet& set : builtKernelSets()) names.push_back(set.name);
  return names;
}

std::string runnableNames() {
  std::string names;
  // Joins in registry order, for example "plain, scalar, avx2", because the refusal message is
  // compared as a whole string.
  for (const KernelSet& set : builtKernelSets())
    if (set.available()) names += (names.empty() ? "" : ", ") + std::string(set.name);
  return names;
}

TEST(KernelRegistry, ListsTheSetsOfThisBuild) {
  // The order counts as well as the names: the machine's set is the last available one, so
  // preferred sets stand later.
  std::vector<std::string> want = {"plain", "scalar"};
#if defined(__x86_64__)
  want.push_back("avx2");
#endif
#if defined(__wasm_simd128__)
  want.push_back("simd128");
#endif
  EXPECT_EQ(builtNames(), want);
  for (const KernelSet& set : builtKernelSets()) {
    SCOPED_TRACE(set.name);
    EXPECT_EQ(kernelSetNamed(set.name), &set);
    EXPECT_NE(set.colorSteps, nullptr);
    // Only the plain set goes without pass kernels, and it lacks both.
    EXPECT_EQ(set.plain(), std::string(set.name) == "plain");
    EXPECT_EQ(set.passes.replace == nullptr, set.plain());
  }
  EXPECT_EQ(kernelSetNamed("avx512"), nullptr);
  EXPECT_EQ(kernelSetNamed(""), nullptr);
}

TEST(KernelRegistry, TheMachineRunsTheLastSetItCan) {
  EXPECT_TRUE(kernelSetNamed("plain")->available());
  EXPECT_TRUE(kernelSetNamed("scalar")->available());
  const KernelSet* last = nullptr;
  for (const KernelSet& set : builtKernelSets())
    if (set.available()) last = &set;
  EXPECT_EQ(&machineKernelSet(), last);
#if defined(__wasm_simd128__)
  EXPECT_STREQ(machineKernelSet().name, "simd128");
#endif
#if defined(__x86_64__)
  // Both features are required before avx2 is expected; with either one lacking, only the
  // comparison with the last available set applies.
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) {
    EXPECT_STREQ(machineKernelSet().name, "avx2");
  }
#endif
}

TEST(KernelRegistry, NoNameChoosesTheMachinesSet) {
  // The cast gives both list elements one type, without which auto could not deduce the list.
  for (const char* value : {static_cast<const char*>(nullptr), ""}) {
    SCOPED_TRACE(value ? "empty" : "unset");
    KernelsVariable variable(value);
    const KernelChoice choice = kernelSetFromEnvironment();
    EXPECT_EQ(choice.set, &machineKernelSet());
    EXPECT_EQ(choice.refusal, "");
  }
}

// A Koch element on a triangle at 8 passes, over the cap.
void buildKoch(Headless& h, const KernelSet& kernels) {
  buildOnContour(h.p,
                 {from(30, 250, 90, 250), from(90, 250, 120, 190), from(120, 190, 150, 250), from(150, 250, 210, 250)},
                 {from(115, 375, 525, 375), from(525, 375, 320, 25), from(320, 25, 115, 375)}, 8, kernels);
}

TEST(KernelRegistry, EachNameTheMachineRunsIsChosenAndGivesThePlainBuild) {
  Headless plain;
  buildKoch(plain, *kernelSetNamed("plain"));
  int runnable = 0;
  for (const KernelSet& set : builtKernelSets()) {
    if (!set.available()) continue;
    ++runnable;
    SCOPED_TRACE(set.name);
    KernelsVariable variable(set.name);
    const KernelChoice choice = kernelSetFromEnvironment();
    // An assertion that ends the test, because the set is dereferenced for the build below.
    ASSERT_EQ(choice.set, &set);
    EXPECT_EQ(choice.refusal, "");
    Headless forced;
    buildKoch(forced, *choice.set);
    EXPECT_EQ(forced.host.keepAlives(), plain.host.keepAlives());
    expectSameFractal(forced.p, plain.p);
  }
  // Plain and scalar run everywhere, so fewer than two means the loop skipped sets it should have
  // built.
  EXPECT_GE(runnable, 2);
  // Equal builds prove little if they are blank, so the reference must have drawn something.
  EXPECT_GT(litPixels(plain.sv.screen()), 1000);
}

TEST(KernelRegistry, RefusesANameTheMachineDoesNotRunWithTheListOfThoseItDoes) {
  // Near misses of real names: matching is exact in case and spaces, and takes neither prefixes
  // nor lists.
  std::vector<std::string> refused = {"avx512", "Plain", "scalar ", " plain", "plain,scalar", "simd", "0"};
  // A set that is built but not available here is refused just like an unknown name.
  for (const KernelSet& set : builtKernelSets())
    if (!set.available()) refused.push_back(set.name);
  const std::string names = runnableNames();
  for (const std::string& name : refused) {
    SCOPED_TRACE("'" + name + "'");
    KernelsVariable variable(name.c_str());
    const KernelChoice choice = kernelSetFromEnvironment();
    EXPECT_EQ(choice.set, nullptr);
    EXPECT_EQ(choice.refusal, "ZORVATIKA_KERNELS=" + name + " names no kernels this machine runs; it runs " + names);
  }
}

TEST(KernelRegistry, TheActiveSetIsOneTheMachineRuns) {
  // Taken before the guard below changes the variable, so that the later call can show the choice
  // staying put.
  const KernelSet& active = activeKernelSet();
  EXPECT_TRUE(active.available());
  EXPECT_EQ(kernelSetNamed(active.name), &active);
  // Chosen once: a later change of the variable does not move it.
  KernelsVariable variable("plain");
  EXPECT_EQ(&activeKernelSet(), &active);
}

}  // namespace
