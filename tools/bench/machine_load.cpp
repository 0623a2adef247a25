#include "machine_load.h"

#include <unistd.h>

#include <cstdio>

double loadAverage()
{
    double load = -1;
    if (FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%lf", &load) != 1)
            load = -1;
        std::fclose(file);
    }
    return load;
}

int processorCount()
{
    return static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
}
