/*
 * Turns one lib3ds mesh into an interleaved float array of triangles for drawing. Faces are
 * filtered first, and lib3ds then computes normals over the kept faces only. Each corner then
 * writes its position, normal and texture coordinate in face order, giving three vertices per kept
 * face.
 */
#include "assets/mesh_array.h"

#include <cmath>

#include "assets/model.h"

namespace {

bool finite(const Lib3dsVector v)
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

bool drawable(const Lib3dsMesh& mesh, const Lib3dsFace& face)
{
    for (Lib3dsWord p : face.points)
        if (p >= mesh.points || !finite(mesh.pointL[p].pos))
            return false;
    return true;
}

// lib3ds reads every face's points while computing normals, so it only ever
// sees the faces that index real, finite points.
std::vector<Lib3dsVector> computeNormals(Lib3dsMesh& mesh, std::vector<Lib3dsFace>& faces)
{
    // lib3ds writes one normal per face corner, read below as 3 * f + k.
    std::vector<Lib3dsVector> normals(3 * faces.size());
    Lib3dsFace* const ownFaces = mesh.faceL;
    const Lib3dsDword ownCount = mesh.faces;
    // The face list is swapped in place and restored right after the call, so the mesh ends as it
    // began.
    mesh.faceL = faces.data();
    mesh.faces = static_cast<Lib3dsDword>(faces.size());
    lib3ds_mesh_calculate_normals(&mesh, normals.data());
    mesh.faceL = ownFaces;
    mesh.faces = ownCount;
    return normals;
}

}  // namespace

MeshArray buildMeshArray(Lib3dsMesh& mesh)
{
    std::vector<Lib3dsFace> faces;
    if (mesh.faceL != nullptr && mesh.pointL != nullptr)
        for (Lib3dsDword f = 0; f < mesh.faces; ++f)
            if (drawable(mesh, mesh.faceL[f]))
                faces.push_back(mesh.faceL[f]);

    MeshArray result;
    if (faces.empty())
        return result;
    const std::vector<Lib3dsVector> normals = computeNormals(mesh, faces);

    result.faces = static_cast<int>(faces.size());
    result.vertices.reserve(faces.size() * 3 * FLOATS_PER_VERTEX);
    for (std::size_t f = 0; f < faces.size(); ++f)
        for (int k = 0; k < 3; ++k) {
            const Lib3dsWord p = faces[f].points[k];
            const float* position = mesh.pointL[p].pos;
            const float* normal = normals[3 * f + k];
            // texelL is indexed by point, like pointL, and may be shorter than the point list.
            const bool hasTexel = mesh.texelL != nullptr && p < mesh.texels;
            float u = hasTexel ? mesh.texelL[p][0] : 0.0f;
            float v = hasTexel ? mesh.texelL[p][1] : 0.0f;
            if (!std::isfinite(u) || !std::isfinite(v))
                u = v = 0.0f;
            // A non-finite normal, such as from a degenerate face, falls back to (0, 0, 1).
            const bool normalFinite = finite(normals[3 * f + k]);
            // v is stored as 1 - v, so a texel of (0.25, 0.8) becomes (0.25, 0.2); the last of the
            // nine floats is always 0.
            result.vertices.insert(result.vertices.end(),
                                   {position[0], position[1], position[2],
                                    normalFinite ? normal[0] : 0.0f, normalFinite ? normal[1] : 0.0f,
                                    normalFinite ? normal[2] : 1.0f,
                                    u, 1.0f - v, 0.0f});
        }
    return result;
}
