#include "tools/modelgen/grid.h"

#include <array>
#include <map>

namespace modelgen {

std::size_t grid_rows(const Grid& grid)
{
    return grid.columns == 0 ? 0 : grid.points.size() / grid.columns;
}

void add_grid(Mesh& mesh, const Grid& grid)
{
    // Welding compares the float positions the file will hold.
    std::map<std::array<float, 3>, std::uint32_t> welded;
    std::vector<std::uint32_t> index(grid.points.size());
    for (std::size_t i = 0; i < grid.points.size(); ++i) {
        const GridPoint& p = grid.points[i];
        const std::array<float, 3> key{static_cast<float>(p.position.x) + 0.0f,
                                       static_cast<float>(p.position.y) + 0.0f,
                                       static_cast<float>(p.position.z) + 0.0f};
        const auto found = welded.find(key);
        if (found != welded.end()) {
            index[i] = found->second;
            continue;
        }
        index[i] = add_point(mesh, {key[0], key[1], key[2]}, p.uv);
        welded.emplace(key, index[i]);
    }

    const std::size_t columns = grid.columns;
    const std::size_t rows = grid_rows(grid);
    for (std::size_t r = 0; r + 1 < rows; ++r) {
        for (std::size_t c = 0; c < columns; ++c) {
            const std::size_t next = (c + 1) % columns;
            add_quad(mesh, index[r * columns + c], index[r * columns + next],
                     index[(r + 1) * columns + next], index[(r + 1) * columns + c],
                     grid.smoothing[r * columns + c]);
        }
    }
}

}  // namespace modelgen
