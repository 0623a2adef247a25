/*
 * Makes tileable value noise. lattice hashes integer grid coordinates and a seed to a value in [0,
 * 1). value_noise eases between the four lattice corners around a point. fractal_noise sums
 * octaves at doubling frequency and halving weight, then divides by the weight total, so the
 * result stays in [0, 1). Positive periods wrap lattice indices, which makes the noise repeat.
 */
#include "tools/modelgen/noise.h"

#include <cmath>

namespace modelgen {

namespace {

double lattice(int x, int y, std::uint32_t seed)
{
    std::uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
    h = (h ^ (h >> 15)) * 0xC2B2AE3Du;
    h ^= static_cast<std::uint32_t>(y) * 0x27D4EB2Fu;
    h = (h ^ (h >> 13)) * 0x165667B1u;
    h ^= h >> 16;
    // Dividing by 2^32 maps the 32-bit hash into [0, 1).
    return static_cast<double>(h) / 4294967296.0;
}

int wrap(int i, int period)
{
    // A period of 0 or less means no wrapping.
    if (period <= 0)
        return i;
    const int m = i % period;
    // In C++, % keeps the sign of i: i = -1 with period 24 gives -1, which is shifted to 23.
    return m < 0 ? m + period : m;
}

// Computes 6t^5 - 15t^4 + 10t^3, which is 0 at 0, 1 at 1, and flat at both ends. For example, t =
// 0.5 gives 0.5.
double ease(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

}  // namespace

double value_noise(double x, double y, std::uint32_t seed, int period_x, int period_y)
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double tx = ease(x - fx);
    const double ty = ease(y - fy);
    const int x0 = wrap(ix, period_x);
    const int x1 = wrap(ix + 1, period_x);
    const int y0 = wrap(iy, period_y);
    const int y1 = wrap(iy + 1, period_y);
    const double a = lattice(x0, y0, seed);
    const double b = lattice(x1, y0, seed);
    const double c = lattice(x0, y1, seed);
    const double d = lattice(x1, y1, seed);
    const double top = a + (b - a) * tx;
    const double bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

double fractal_noise(double x, double y, std::uint32_t seed, int octaves, int period_x, int period_y)
{
    double sum = 0.0;
    double weight = 0.5;
    double total = 0.0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave shifts the seed by o * 7919, so the octaves do not repeat one another's
        // lattice.
        sum += weight * value_noise(x, y, seed + static_cast<std::uint32_t>(o) * 7919u, period_x, period_y);
        total += weight;
        x *= 2.0;
        y *= 2.0;
        // Periods double along with the coordinates so every octave still wraps at the same place:
        // period 24 becomes 48.
        period_x *= 2;
        period_y *= 2;
        weight *= 0.5;
    }
    // With four octaves the weights total 0.9375, and dividing by that keeps the result in [0, 1).
    return sum / total;
}

}  // namespace modelgen
