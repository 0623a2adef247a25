/*
 * Generates the chessboard model and the textures it uses. The model is one mesh for the flat
 * playing field and one for the bevelled frame; each mesh names a material ("board" or "frame"),
 * and those materials point at board.png and frame.png. board_texture paints each square from
 * walnut or maple with a darkened one-pixel outline. frame_texture paints mahogany wood and then
 * lays the rim labels over it.
 */
#include "tools/modelgen/board.h"

#include "tools/modelgen/rim_labels.h"
#include "tools/modelgen/rim_layout.h"
#include "tools/modelgen/wood.h"

#include "scene/board_geometry.h"
#include "scene/model_files.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace modelgen {

namespace {

// The field is a 9 by 9 lattice of points, the corners of the 8 by 8 squares, all at z = 0.
// Texture coordinates run linearly from 0 at -FIELD_HALF to 1 at +FIELD_HALF on both axes.
Mesh field_mesh()
{
    Mesh mesh;
    mesh.name = "field";
    mesh.material = "board";
    const int lines = 9;
    for (int j = 0; j < lines; ++j) {
        for (int i = 0; i < lines; ++i) {
            const double x = -FIELD_HALF + SQUARE_SIZE * i;
            const double y = -FIELD_HALF + SQUARE_SIZE * j;
            add_point(mesh, {x, y, 0.0},
                      {(x + FIELD_HALF) / (2.0 * FIELD_HALF), (y + FIELD_HALF) / (2.0 * FIELD_HALF)});
        }
    }
    for (int j = 0; j + 1 < lines; ++j) {
        for (int i = 0; i + 1 < lines; ++i) {
            // Row-major index into the lattice; for example, corner (i = 2, j = 1) is point 1 * 9
            // + 2 = 11.
            const auto at = [lines](int a, int b) { return static_cast<std::uint32_t>(b * lines + a); };
            add_quad(mesh, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), 0);
        }
    }
    return mesh;
}

Mesh frame_mesh()
{
    Mesh mesh;
    mesh.name = "frame";
    mesh.material = "frame";
    // Four mitred strips, the one on +x turned a quarter at a time.
    for (int side = 0; side < 4; ++side) {
        // Rounding makes each quarter turn exact. Without it, cos(pi/2) comes out near 6e-17
        // instead of 0, and the four strips would not share corner positions exactly.
        const double c = std::round(std::cos(side * pi / 2.0));
        const double s = std::round(std::sin(side * pi / 2.0));
        const auto turn = [c, s](double x, double y, double z) {
            // Adding 0.0 turns a negative zero into a positive zero in the stored coordinates.
            return Vec3{c * x - s * y + 0.0, s * x + c * y + 0.0, z};
        };
        // Two points per section point, so frame_section may hold at most four points.
        std::array<std::uint32_t, 8> id{};
        for (std::size_t k = 0; k < frame_section.size(); ++k) {
            const double d = frame_section[k].x;
            // Each section point at distance d gives the corners (d, d) and (d, -d) of the +x
            // strip. The strip therefore ends on the diagonals, which form the mitres with its
            // neighbours once it is turned.
            id[2 * k] = add_point(mesh, turn(d, d, frame_section[k].y), frame_uv(side, d, frame_section_distance(k)));
            id[2 * k + 1] = add_point(mesh, turn(d, -d, frame_section[k].y), frame_uv(side, -d, frame_section_distance(k)));
        }
        for (std::size_t k = 0; k + 1 < frame_section.size(); ++k)
            add_quad(mesh, id[2 * k], id[2 * k + 1], id[2 * k + 3], id[2 * k + 2], 0);
    }

    // The underside takes the grain of a side's outer face, where no label is.
    const double h = RIM_HALF;
    const double outer = frame_section_distance(2);
    const double bottom = frame_section_distance(frame_section.size() - 1);
    // The underside is one quad at BOARD_BOTTOM spanning the rim. Its texture coordinates reuse
    // side 0's band between the outer face and the bottom of the section.
    const std::uint32_t a = add_point(mesh, {-h, -h, BOARD_BOTTOM}, frame_uv(0, h, bottom));
    const std::uint32_t b = add_point(mesh, {-h, h, BOARD_BOTTOM}, frame_uv(0, h, outer));
    const std::uint32_t c = add_point(mesh, {h, h, BOARD_BOTTOM}, frame_uv(0, -h, outer));
    const std::uint32_t d = add_point(mesh, {h, -h, BOARD_BOTTOM}, frame_uv(0, -h, bottom));
    add_quad(mesh, a, b, c, d, 0);
    return mesh;
}

const WoodStyle maple{{0.95, 0.84, 0.66}, {0.82, 0.66, 0.46}, 7.0, 0.30, 0.35, 0.25, 11};
const WoodStyle walnut{{0.50, 0.33, 0.20}, {0.30, 0.18, 0.10}, 7.0, 0.35, 0.40, 0.25, 23};
const WoodStyle mahogany{{0.44, 0.25, 0.15}, {0.24, 0.12, 0.07}, 5.0, 0.40, 0.40, 0.30, 37};

}  // namespace

Model chessboard_model()
{
    Model model;
    model.file_name = modelFileName(CHESSBOARD_MODEL);
    // The material names must match the mesh.material strings set in field_mesh and frame_mesh.
    model.materials.push_back({"board", "board.png", {1.0, 1.0, 1.0}, {0.35, 0.35, 0.35}, 0.4});
    model.materials.push_back({"frame", "frame.png", {1.0, 1.0, 1.0}, {0.3, 0.3, 0.3}, 0.3});
    model.meshes.push_back(field_mesh());
    model.meshes.push_back(frame_mesh());
    return model;
}

Image board_texture(int size)
{
    Image image = blank_image(size, size);
    // Integer division: a size of 512 gives 64-pixel squares.
    const int cell = size / 8;
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            const int rank = col / cell;
            const int file = row / cell;
            // Columns give ranks and rows give files, so the top-left square is rank 0, file 0.
            // That square has an even sum, so it is dark, matching a1 being dark.
            const bool dark = (rank + file) % 2 == 0;
            // Each square is cut from a different part of the plank.
            const double across = (row % cell + 0.5) / cell * 0.25 + 0.37 * (rank * 8 + file);
            const double along = (col % cell + 0.5) / cell * 0.5 + 0.21 * (file * 8 + rank);
            Vec3 colour = wood_colour(across, along, dark ? walnut : maple);
            // The pixel's distance to the nearest edge of its square. A distance of 0 is the
            // outermost ring, which is darkened to 80% to outline the squares.
            const int edge = std::min({row % cell, col % cell, cell - 1 - row % cell, cell - 1 - col % cell});
            if (edge == 0)
                colour = colour * 0.8;
            set_pixel(image, col, row, colour);
        }
    }
    return image;
}

Image frame_wood_texture(int width, int height)
{
    Image image = blank_image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            set_pixel(image, x, y,
                      wood_colour((y + 0.5) / height * 2.0, (x + 0.5) / width * 2.0, mahogany));
    return image;
}

Image frame_texture(int width, int height)
{
    Image image = frame_wood_texture(width, height);
    // Labels are painted after the wood so they sit on top of it.
    paint_rim_labels(image);
    return image;
}

}  // namespace modelgen
