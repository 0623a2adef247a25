#include "tools/modelgen/skybox.h"

#include "tools/modelgen/landscape.h"
#include "tools/modelgen/tuning.h"

#include "scene/model_files.h"

#include <array>

namespace modelgen {

namespace {

// Wall corners in the order a viewer inside meets them turning right.
constexpr std::array<Vec2, 5> wall_corners{
    {{sky_half, sky_half}, {sky_half, -sky_half}, {-sky_half, -sky_half}, {-sky_half, sky_half},
     {sky_half, sky_half}}};

// Texture coordinate that puts an edge of the face on the centre of the
// image's edge texels, so filtering never blends in the opposite edge.
double inset(double p, int texels)
{
    return (0.5 + p * (texels - 1)) / texels;
}

Mesh walls()
{
    Mesh mesh;
    mesh.name = "walls";
    mesh.material = "sky_wall";
    std::array<std::uint32_t, 10> id{};
    for (std::size_t i = 0; i < wall_corners.size(); ++i) {
        const double u = static_cast<double>(i) / 4.0;
        // Around the walls the image wraps, so u needs no inset.
        id[2 * i] = add_point(mesh, sky_wall_point(u, 0.0), {u, inset(0.0, tuning::sky_wall_height)});
        id[2 * i + 1] = add_point(mesh, sky_wall_point(u, 1.0), {u, inset(1.0, tuning::sky_wall_height)});
    }
    for (std::size_t i = 0; i < 4; ++i)
        add_quad(mesh, id[2 * i], id[2 * i + 2], id[2 * i + 3], id[2 * i + 1], 0);
    return mesh;
}

// A cap as four corners in texture order (0,0), (1,0), (1,1), (0,1), wound
// so the face looks into the box.
Mesh cap(const char* name, const char* material, Vec3 (*point)(double, double), bool facing_down)
{
    Mesh mesh;
    mesh.name = name;
    mesh.material = material;
    const double low = inset(0.0, tuning::sky_cap_size);
    const double high = inset(1.0, tuning::sky_cap_size);
    const std::uint32_t a = add_point(mesh, point(0.0, 0.0), {low, low});
    const std::uint32_t b = add_point(mesh, point(1.0, 0.0), {high, low});
    const std::uint32_t c = add_point(mesh, point(1.0, 1.0), {high, high});
    const std::uint32_t d = add_point(mesh, point(0.0, 1.0), {low, high});
    if (facing_down)
        add_quad(mesh, a, d, c, b, 0);
    else
        add_quad(mesh, a, b, c, d, 0);
    return mesh;
}

// Texel centres map back through the faces' texture coordinates: inset
// edges on caps and walls alike, wrapping u on the walls.
Image paint(int width, int height, bool wraps, Vec3 (*point)(double, double))
{
    Image image = blank_image(width, height);
    for (int row = 0; row < height; ++row) {
        // Row 0 is the top of the image, where v = 1.
        const double v = static_cast<double>(height - 1 - row) / (height - 1);
        for (int col = 0; col < width; ++col) {
            const double u = wraps ? (col + 0.5) / width : static_cast<double>(col) / (width - 1);
            set_pixel(image, col, row, landscape_colour(point(u, v)));
        }
    }
    return image;
}

}  // namespace

Vec3 sky_wall_point(double u, double v)
{
    const double around = u * 4.0;
    const std::size_t wall = std::min<std::size_t>(static_cast<std::size_t>(around), 3);
    const double s = around - static_cast<double>(wall);
    const Vec2 from = wall_corners[wall];
    const Vec2 to = wall_corners[wall + 1];
    return {lerp(from.x, to.x, s), lerp(from.y, to.y, s), -sky_half + 2.0 * sky_half * v};
}

Vec3 sky_top_point(double u, double v)
{
    return {-sky_half + 2.0 * sky_half * u, -sky_half + 2.0 * sky_half * v, sky_half};
}

Vec3 sky_bottom_point(double u, double v)
{
    return {-sky_half + 2.0 * sky_half * u, -sky_half + 2.0 * sky_half * v, -sky_half};
}

Model skybox_model()
{
    Model model;
    model.file_name = modelFileName(SKY_BOX_MODEL);
    model.materials.push_back({"sky_wall", "sky_wall.png", {1.0, 1.0, 1.0}, {0.0, 0.0, 0.0}, 0.0});
    model.materials.push_back({"sky_top", "sky_top.png", {1.0, 1.0, 1.0}, {0.0, 0.0, 0.0}, 0.0});
    model.materials.push_back({"sky_bottom", "sky_bottom.png", {1.0, 1.0, 1.0}, {0.0, 0.0, 0.0}, 0.0});
    model.meshes.push_back(walls());
    model.meshes.push_back(cap("top", "sky_top", sky_top_point, true));
    model.meshes.push_back(cap("bottom", "sky_bottom", sky_bottom_point, false));
    return model;
}

Image sky_wall_texture()
{
    return paint(tuning::sky_wall_width, tuning::sky_wall_height, true, sky_wall_point);
}

Image sky_top_texture() { return paint(tuning::sky_cap_size, tuning::sky_cap_size, false, sky_top_point); }

Image sky_bottom_texture()
{
    return paint(tuning::sky_cap_size, tuning::sky_cap_size, false, sky_bottom_point);
}

}  // namespace modelgen
