#pragma once

#include <vector>

// Milliseconds on three clocks: the wall, the calling thread's CPU time and
// the whole process's CPU time (every thread, the driver's workers included).
double wallMs();
double threadCpuMs();
double processCpuMs();

double median(std::vector<double> values);
