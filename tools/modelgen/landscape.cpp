#include "tools/modelgen/landscape.h"

#include "tools/modelgen/noise.h"

#include <algorithm>
#include <cmath>

namespace modelgen {

namespace {

// Elevation of the horizon seen from the box's centre; the camera sits above
// the centre, so a raised horizon reads level from there.
constexpr double horizon = 0.10;

double smooth(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

Vec3 sky(Vec3 d, double elevation)
{
    const double height = std::clamp((elevation - horizon) / (pi / 2.0 - horizon), 0.0, 1.0);
    const Vec3 low{0.80, 0.90, 1.0};
    const Vec3 high{0.36, 0.60, 1.0};
    Vec3 colour = lerp(low, high, std::pow(height, 0.55));
    // Clouds on a flat layer overhead, thinning out towards the horizon.
    const double lift = std::max(d.z, 0.02);
    const double cx = d.x / lift * 1.2;
    const double cy = d.y / lift * 1.2;
    const double cloud = smooth(0.52, 0.75, fractal_noise(cx + 40.0, cy + 40.0, 101, 5));
    const double fade = smooth(horizon, horizon + 0.25, elevation);
    return lerp(colour, Vec3{1.0, 1.0, 1.0}, 0.85 * cloud * fade);
}

double hill_top(double azimuth)
{
    // Noise wrapped around the full circle so the ridge meets itself.
    const int period = 24;
    const double x = azimuth / (2.0 * pi) * period;
    return horizon + 0.015 + 0.09 * fractal_noise(x, 0.5, 211, 4, period, 0);
}

Vec3 meadow(Vec3 d, double elevation)
{
    const double below = std::max(horizon - elevation, 0.0);
    const double depth = std::max(-d.z + 0.15, 0.05);
    const double gx = d.x / depth * 3.0;
    const double gy = d.y / depth * 3.0;
    const double patch = fractal_noise(gx + 10.0, gy + 10.0, 307, 4);
    const Vec3 grass = lerp(Vec3{0.58, 0.80, 0.42}, Vec3{0.42, 0.66, 0.30}, patch);
    const Vec3 haze{0.74, 0.84, 0.80};
    return lerp(haze, grass, smooth(0.0, 0.35, below));
}

}  // namespace

Vec3 landscape_colour(Vec3 direction)
{
    const Vec3 d = normalize(direction);
    const double elevation = std::asin(std::clamp(d.z, -1.0, 1.0));
    if (elevation < horizon)
        return meadow(d, elevation);
    const double azimuth = std::atan2(d.y, d.x) + pi;
    const double ridge = hill_top(azimuth);
    if (elevation < ridge) {
        // Hills fade into haze with distance: lighter near their tops.
        const double up = (elevation - horizon) / (ridge - horizon);
        const double shade = fractal_noise(azimuth * 30.0, elevation * 60.0, 401, 3);
        const Vec3 foot{0.55, 0.70, 0.66};
        const Vec3 top{0.66, 0.78, 0.82};
        return lerp(foot, top, up) * (0.94 + 0.08 * shade);
    }
    return sky(d, elevation);
}

}  // namespace modelgen
