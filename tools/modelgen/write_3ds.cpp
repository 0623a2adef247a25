/*
 * Saves a model as a .3ds file by first checking that every name, count and index fits the format,
 * then turning each material and mesh into lib3ds records, inserting them into a lib3ds file and
 * saving it. check must pass before the converters run, since copy_name and the 16-bit index casts
 * rely on the limits it enforces. Every failure comes back as an Outcome naming the path.
 */
#include "tools/modelgen/write_3ds.h"

#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace modelgen {

namespace {

constexpr std::size_t name_limit = 64;  // lib3ds name buffers, terminator included
// The largest count a 16-bit point index can address, so points and faces per mesh stop at 65535.
constexpr std::size_t count_limit = 0xFFFF;

void copy_name(char (&to)[name_limit], const std::string& from)
{
    // Zero-filled first so the copied name always ends in a terminator; the copy relies on check
    // having kept the string under 64 characters.
    std::memset(to, 0, name_limit);
    std::memcpy(to, from.data(), from.size());
}

void set_colour(Lib3dsRgba& to, Vec3 colour)
{
    to[0] = static_cast<float>(colour.x);
    to[1] = static_cast<float>(colour.y);
    to[2] = static_cast<float>(colour.z);
    // Alpha is always fully opaque.
    to[3] = 1.0f;
}

Outcome check(const Model& model)
{
    // Empty names are refused along with names of 64 characters or more, since 63 characters plus
    // the terminator fill the buffer.
    const auto too_long = [](const std::string& name) { return name.empty() || name.size() >= name_limit; };
    for (const Material& material : model.materials)
        if (too_long(material.name) || too_long(material.texture))
            return failure("material name or texture name \"" + material.name + "\" does not fit a .3ds file");
    for (const Mesh& mesh : model.meshes) {
        if (too_long(mesh.name) || too_long(mesh.material))
            return failure("mesh or material name \"" + mesh.name + "\" does not fit a .3ds file");
        if (mesh.faces.empty())
            return failure("mesh \"" + mesh.name + "\" has no faces");
        if (mesh.points.size() > count_limit || mesh.faces.size() > count_limit)
            return failure("mesh \"" + mesh.name + "\" has more points or faces than a .3ds file holds");
        // Texture coordinate i belongs to point i; make_mesh sizes the texel list by the point
        // count and copies both in one loop.
        if (mesh.uvs.size() != mesh.points.size())
            return failure("mesh \"" + mesh.name + "\" needs one texture coordinate per point");
        // Any index past the last point is refused here, before make_mesh narrows it to a 16-bit
        // word.
        for (const Face& f : mesh.faces)
            if (f.a >= mesh.points.size() || f.b >= mesh.points.size() || f.c >= mesh.points.size())
                return failure("mesh \"" + mesh.name + "\" has a face naming a missing point");
    }
    return {};
}

Lib3dsMaterial* make_material(const Material& m)
{
    Lib3dsMaterial* material = lib3ds_material_new();
    if (!material)
        return nullptr;
    copy_name(material->name, m.name);
    // Ambient is a quarter of the diffuse colour: diffuse (0.8, 0.6, 0.4) gives ambient (0.2,
    // 0.15, 0.1).
    set_colour(material->ambient, m.diffuse * 0.25);
    set_colour(material->diffuse, m.diffuse);
    set_colour(material->specular, m.specular);
    material->shininess = static_cast<float>(m.shininess);
    material->shin_strength = static_cast<float>(m.shininess);
    material->shading = LIB3DS_PHONG;
    copy_name(material->texture1_map.name, m.texture);
    material->texture1_map.percent = 1.0f;
    material->texture1_map.scale[0] = 1.0f;
    material->texture1_map.scale[1] = 1.0f;
    return material;
}

Lib3dsMesh* make_mesh(const Mesh& m)
{
    Lib3dsMesh* mesh = lib3ds_mesh_new(m.name.c_str());
    if (!mesh)
        return nullptr;
    const auto points = static_cast<Lib3dsDword>(m.points.size());
    const auto faces = static_cast<Lib3dsDword>(m.faces.size());
    // If any list cannot be allocated, the half-built mesh is freed here, so the caller only has
    // to handle null.
    if (!lib3ds_mesh_new_point_list(mesh, points) || !lib3ds_mesh_new_texel_list(mesh, points) ||
        !lib3ds_mesh_new_face_list(mesh, faces)) {
        lib3ds_mesh_free(mesh);
        return nullptr;
    }
    for (std::size_t i = 0; i < m.points.size(); ++i) {
        mesh->pointL[i].pos[0] = static_cast<float>(m.points[i].x);
        mesh->pointL[i].pos[1] = static_cast<float>(m.points[i].y);
        mesh->pointL[i].pos[2] = static_cast<float>(m.points[i].z);
        mesh->texelL[i][0] = static_cast<float>(m.uvs[i].x);
        mesh->texelL[i][1] = static_cast<float>(m.uvs[i].y);
    }
    for (std::size_t i = 0; i < m.faces.size(); ++i) {
        Lib3dsFace& face = mesh->faceL[i];
        // Every face of a mesh takes the mesh's single material name.
        copy_name(face.material, m.material);
        face.points[0] = static_cast<Lib3dsWord>(m.faces[i].a);
        face.points[1] = static_cast<Lib3dsWord>(m.faces[i].b);
        face.points[2] = static_cast<Lib3dsWord>(m.faces[i].c);
        face.smoothing = m.faces[i].smoothing;
    }
    return mesh;
}

}  // namespace

Outcome write_3ds(const Model& model, const std::filesystem::path& path)
{
    // Checked up front so no lib3ds record is built for a model that cannot be written.
    if (Outcome checked = check(model); !checked.ok)
        return failure(path.string() + ": " + checked.error);

    // lib3ds_file_free releases the file on every return path, including the early failures below.
    const std::unique_ptr<Lib3dsFile, void (*)(Lib3dsFile*)> file(lib3ds_file_new(), lib3ds_file_free);
    if (!file)
        return failure(path.string() + ": out of memory");
    for (const Material& m : model.materials) {
        Lib3dsMaterial* material = make_material(m);
        if (!material)
            return failure(path.string() + ": out of memory");
        lib3ds_file_insert_material(file.get(), material);
    }
    for (const Mesh& m : model.meshes) {
        Lib3dsMesh* mesh = make_mesh(m);
        if (!mesh)
            return failure(path.string() + ": out of memory");
        lib3ds_file_insert_mesh(file.get(), mesh);
    }
    // Cleared so a stale errno from earlier calls is not reported; when saving fails without
    // setting errno, the message gives no reason.
    errno = 0;
    if (!lib3ds_file_save(file.get(), path.string().c_str()))
        return failure("cannot write " + path.string() + (errno ? ": " + std::string(std::strerror(errno)) : ""));
    return {};
}

}  // namespace modelgen
