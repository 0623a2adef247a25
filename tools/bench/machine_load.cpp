#include "tools/bench/machine_load.h"

#include <unistd.h>

#include <cstdio>

// The value stays -1 when fopen fails or fscanf finds no number, so a missing figure cannot be
// taken for a load of zero.
double loadAverageFrom(const std::string& path)
{
    double load = -1;
    if (FILE* file = std::fopen(path.c_str(), "r")) {
        if (std::fscanf(file, "%lf", &load) != 1)
            load = -1;
        std::fclose(file);
    }
    return load;
}

double loadAverage()
{
    return loadAverageFrom("/proc/loadavg");
}

int processorCount()
{
    return static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
}
