#pragma once

// Marks a hot pixel loop to be built for AVX2 as well as for the baseline processor; the loader
// picks the build the processor runs, so the program still runs everywhere. Not under
// ThreadSanitizer: the loader runs the choosing function before the sanitizer's runtime is up.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_THREAD__)
#define VISTAMO_WIDE_LANES __attribute__((target_clones("avx2", "default")))
#else
#define VISTAMO_WIDE_LANES
#endif
