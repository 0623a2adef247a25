#pragma once

#include <string>

// The machine's one-minute load average and its processor count: wall
// times mean little while other processes compete for the same cores.
double loadAverage();
int processorCount();

// The first figure of a file laid out as /proc/loadavg; -1 when the file
// cannot be read or does not start with a number.
double loadAverageFrom(const std::string& path);
