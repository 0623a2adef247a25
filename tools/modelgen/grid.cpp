/*
 * Turns a Grid of closed point loops into quads. Every point first passes through a PointWelder,
 * so positions that coincide once rounded to float share one mesh point. Each quad joins a column
 * to the next one in its row and to the row below, wrapping from the last column to the first, and
 * takes its smoothing group from the grid.
 */
#include "tools/modelgen/grid.h"

namespace modelgen {

std::size_t grid_rows(const Grid& grid)
{
    // Zero columns gives zero rows. Integer division ignores any partial last row.
    return grid.columns == 0 ? 0 : grid.points.size() / grid.columns;
}

std::uint32_t PointWelder::add(const GridPoint& point)
{
    // The key is the position rounded to float, as the file will hold it. Adding 0.0f turns a
    // negative zero into a positive zero in the stored point.
    const std::array<float, 3> key{static_cast<float>(point.position.x) + 0.0f,
                                   static_cast<float>(point.position.y) + 0.0f,
                                   static_cast<float>(point.position.z) + 0.0f};
    const auto found = welded_.find(key);
    if (found != welded_.end())
        return found->second;
    // The point is stored with the rounded coordinates, so welded points and the file agree
    // exactly.
    const std::uint32_t index = add_point(mesh_, {key[0], key[1], key[2]}, point.uv);
    welded_.emplace(key, index);
    return index;
}

void add_grid(Mesh& mesh, const Grid& grid)
{
    PointWelder welder(mesh);
    std::vector<std::uint32_t> index(grid.points.size());
    for (std::size_t i = 0; i < grid.points.size(); ++i)
        index[i] = welder.add(grid.points[i]);

    const std::size_t columns = grid.columns;
    const std::size_t rows = grid_rows(grid);
    for (std::size_t r = 0; r + 1 < rows; ++r) {
        for (std::size_t c = 0; c < columns; ++c) {
            // The modulo wraps the last column back to the first, closing each loop.
            const std::size_t next = (c + 1) % columns;
            add_quad(mesh, index[r * columns + c], index[r * columns + next],
                     index[(r + 1) * columns + next], index[(r + 1) * columns + c],
                     grid.smoothing[r * columns + c]);
        }
    }
}

}  // namespace modelgen
