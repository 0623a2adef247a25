#pragma once

// Where the main thread's CPU time goes: the kernel samples the thread's
// instruction address at a fixed interval of its CPU time (perf events, no
// signals into GL), and each sample counts as the viewer's own code when it
// lies in this executable (the viewer's libraries are linked in statically)
// and as elsewhere otherwise (libGL, llvmpipe, libc, X, the kernel).
struct CodeSamples {
    long own = 0;
    long elsewhere = 0;
};

// Prepares sampling of the calling thread; false where perf events are not allowed.
bool openCodeSampler(double intervalMs);

// Samples only between these two; end adds what was sampled to the counts.
void beginSampling();
void endSampling();

// Closes the sampler and returns the counts.
CodeSamples closeCodeSampler();
