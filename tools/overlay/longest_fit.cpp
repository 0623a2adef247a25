/*
 * Binary search for the longest fitting length, assuming that fitting only stops once as the
 * length grows.
 */
#include "tools/overlay/longest_fit.h"

std::size_t longestFittingLength(std::size_t most, const std::function<bool(std::size_t length)>& fits)
{
    std::size_t fitting = 0;
    std::size_t tooLong = most + 1;
    // `fitting` is a length known to fit, or 0; `tooLong` is one known not to, or most+1. The loop
    // stops when they are adjacent.
    while (tooLong - fitting > 1) {
        const std::size_t middle = fitting + (tooLong - fitting) / 2;
        if (fits(middle))
            fitting = middle;
        else
            tooLong = middle;
    }
    return fitting;
}
