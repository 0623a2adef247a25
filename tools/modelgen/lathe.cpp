#include "tools/modelgen/lathe.h"

#include "tools/modelgen/grid.h"

#include <cmath>

namespace modelgen {

std::vector<LatheColumn> even_columns(int segments)
{
    std::vector<LatheColumn> columns;
    for (int k = 0; k < segments; ++k)
        columns.push_back({2.0 * pi * k / segments, 0.0});
    return columns;
}

void add_lathe(Mesh& mesh, const Profile& profile, const std::vector<LatheColumn>& columns)
{
    std::vector<double> along(profile.size(), 0.0);
    for (std::size_t i = 1; i < profile.size(); ++i)
        along[i] = along[i - 1] +
                   std::hypot(profile[i].r - profile[i - 1].r, profile[i].z - profile[i - 1].z);
    const double total = along.back() > 0.0 ? along.back() : 1.0;

    Grid grid;
    grid.columns = columns.size();
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const ProfilePoint& p = profile[i];
        for (const LatheColumn& column : columns) {
            const double z = p.z + p.lift * column.lift_weight;
            const Vec3 position{p.r * std::cos(column.angle), p.r * std::sin(column.angle), z};
            const double u = 1.0 - std::abs(1.0 - column.angle / pi);
            grid.points.push_back({position, {u, along[i] / total}});
        }
    }

    // Each run of bands between creases gets its own bit; neighbouring runs
    // never share one, so rims stay crisp.
    unsigned run = 0;
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        if (i > 0 && profile[i].crease)
            ++run;
        const std::uint32_t group = profile[i].flat_next ? 0u : (1u << (run % 32));
        grid.smoothing.insert(grid.smoothing.end(), columns.size(), group);
    }
    add_grid(mesh, grid);
}

}  // namespace modelgen
