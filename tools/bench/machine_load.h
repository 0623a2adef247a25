#pragma once

// The machine's one-minute load average and its processor count: wall
// times mean little while other processes compete for the same cores.
double loadAverage();
int processorCount();
