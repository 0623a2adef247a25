#pragma once

#include <vector>

// Milliseconds on the monotonic clock.
double wallMs();

double median(std::vector<double> values);
