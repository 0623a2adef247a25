// Deterministic value noise for procedural textures: the same seed gives the
// same image on every run.
#pragma once

#include <cstdint>

namespace modelgen {

// Smooth noise in 0..1 on a unit lattice. A non-zero period repeats the
// pattern every `period` units along that axis, for images that wrap.
double value_noise(double x, double y, std::uint32_t seed, int period_x = 0, int period_y = 0);

// Octaves of value noise, each twice the frequency and half the weight of the
// one before; periods double with the frequency so wrapping still holds.
double fractal_noise(double x, double y, std::uint32_t seed, int octaves, int period_x = 0,
                     int period_y = 0);

}  // namespace modelgen
