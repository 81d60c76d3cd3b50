#pragma once
// How much of a long sweep a test runs. The release build runs every sweep whole; the
// sanitizer build, some ten times slower, runs a sample of each that still takes every
// branch (NT_SWEEP_SAMPLE, set by the build). A sweep asks for its count here instead of
// keeping a constant of its own.

namespace nt::test {

#ifdef NT_SWEEP_SAMPLE
inline constexpr bool SampledSweeps = true;
#else
inline constexpr bool SampledSweeps = false;
#endif

// `whole` in a full run, `sample` in a sampled one.
constexpr int SweepCount(int whole, int sample) {
    return SampledSweeps ? sample : whole;
}

}  // namespace nt::test
