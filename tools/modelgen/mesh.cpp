/*
 * Helpers that append points and faces to a mesh and turn its points about the vertical axis.
 * add_point pushes a position and a uv together, so one index addresses both. The rotations change
 * positions in place and leave uvs and faces as they are.
 */
#include "tools/modelgen/mesh.h"

namespace modelgen {

std::uint32_t add_point(Mesh& mesh, Vec3 position, Vec2 uv)
{
    mesh.points.push_back(position);
    mesh.uvs.push_back(uv);
    // The new point is the last one. Its index is narrowed to the 32 bits that Face stores.
    return static_cast<std::uint32_t>(mesh.points.size() - 1);
}

void add_face(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t smoothing)
{
    // A face with a repeated corner is dropped.
    if (a == b || b == c || a == c)
        return;
    mesh.faces.push_back({a, b, c, smoothing});
}

void add_quad(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
              std::uint32_t smoothing)
{
    add_face(mesh, a, b, c, smoothing);
    add_face(mesh, a, c, d, smoothing);
}

void rotate_half_turn(Mesh& mesh)
{
    for (Vec3& p : mesh.points) {
        // Adding 0.0 keeps axis points at +0 instead of -0.
        p.x = -p.x + 0.0;
        p.y = -p.y + 0.0;
    }
}

void rotate_quarter_turn(Mesh& mesh)
{
    for (Vec3& p : mesh.points) {
        const double x = p.x;
        // (x, y) becomes (-y, x): for example, (1, 0) moves to (0, 1).
        p.x = -p.y + 0.0;
        p.y = x + 0.0;
    }
}

std::size_t triangle_count(const Model& model)
{
    std::size_t count = 0;
    for (const Mesh& mesh : model.meshes)
        count += mesh.faces.size();
    return count;
}

}  // namespace modelgen
