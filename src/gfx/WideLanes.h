#pragma once

// Marks a hot pixel loop to be built for AVX2 as well as for the baseline processor; the loader
// picks the build the processor runs, so the program still runs everywhere.
#if defined(__x86_64__) && defined(__GNUC__)
#define VISTAMO_WIDE_LANES __attribute__((target_clones("avx2", "default")))
#else
#define VISTAMO_WIDE_LANES
#endif
