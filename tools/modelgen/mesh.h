// Triangle meshes and models as they are written to .3ds files.
#pragma once

#include "tools/modelgen/vec.h"

#include <cstdint>
#include <string>
#include <vector>

namespace modelgen {

// Corners are counter-clockwise seen from outside. Faces sharing a smoothing
// bit get averaged normals at shared points; 0 keeps the face flat.
struct Face {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::uint32_t c = 0;
    std::uint32_t smoothing = 0;
};

// One texture coordinate per point: the viewer looks texels up by point index.
struct Mesh {
    std::string name;
    std::string material;
    std::vector<Vec3> points;
    std::vector<Vec2> uvs;
    std::vector<Face> faces;
};

struct Material {
    std::string name;
    std::string texture;  // PNG file name beside the model
    Vec3 diffuse{1.0, 1.0, 1.0};
    Vec3 specular{0.3, 0.3, 0.3};
    double shininess = 0.3;
};

struct Model {
    std::string file_name;
    std::vector<Material> materials;
    std::vector<Mesh> meshes;
};

std::uint32_t add_point(Mesh& mesh, Vec3 position, Vec2 uv);

// Faces that name a point twice are collapsed parts of a grid and are skipped.
void add_face(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t smoothing);

// Quad a-b-c-d as two triangles, a-b-c and a-c-d.
void add_quad(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
              std::uint32_t smoothing);

// Turns a mesh half a turn about the vertical axis: how a black piece faces
// its opponent.
void rotate_half_turn(Mesh& mesh);

// Turns a mesh a quarter turn about the vertical axis, counter-clockwise seen
// from above: what faced +x then faces +y.
void rotate_quarter_turn(Mesh& mesh);

std::size_t triangle_count(const Model& model);

}  // namespace modelgen
