// Closed surfaces built as rows of closed point loops (turned profiles,
// lofted sections). Points that coincide are welded, so rows that shrink to a
// point become poles and columns that meet become creases without slivers.
#pragma once

#include "tools/modelgen/mesh.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace modelgen {

struct GridPoint {
    Vec3 position;
    Vec2 uv;
};

// Row r, column c lives at points[r * columns + c]; column c joins column
// c + 1 and the last joins the first. smoothing holds one entry per quad,
// quad (r, c) at smoothing[r * columns + c]. Outward faces need
// cross(along row, down the rows) to point out of the solid.
struct Grid {
    std::size_t columns = 0;
    std::vector<GridPoint> points;
    std::vector<std::uint32_t> smoothing;
};

std::size_t grid_rows(const Grid& grid);

void add_grid(Mesh& mesh, const Grid& grid);

// Adds points to a mesh, handing back the earlier point wherever the float
// position the file will hold is already taken.
class PointWelder {
public:
    explicit PointWelder(Mesh& mesh) : mesh_(mesh) {}
    std::uint32_t add(const GridPoint& point);

private:
    Mesh& mesh_;
    std::map<std::array<float, 3>, std::uint32_t> welded_;
};

}  // namespace modelgen
