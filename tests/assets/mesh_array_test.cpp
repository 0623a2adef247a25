/*
 * Checks buildMeshArray on a small lib3ds mesh built in memory: a unit square of four points split
 * into two triangles, with texels spread along u. Each test spoils or trims one part of that mesh,
 * builds the flat vertex array and reads it back vertex by vertex through vertex(). The checks
 * cover the interleaved layout, the dropping of faces that use bad point indices or non-finite
 * coordinates, the fallback texel, and a mesh with no faces.
 */
#include <gtest/gtest.h>

#include <lib3ds/mesh.h>

#include <cmath>
#include <limits>
#include <memory>

#include "assets/mesh_array.h"
#include "assets/model.h"

namespace {

using MeshPtr = std::unique_ptr<Lib3dsMesh, void (*)(Lib3dsMesh*)>;

// Two triangles over four points, texels (u, v) = (0.25 * i, 0.75).
MeshPtr makeMesh(int points, int texels)
{
    // The deleter frees the mesh however the test ends, including an ASSERT that returns early.
    MeshPtr mesh(lib3ds_mesh_new("m"), lib3ds_mesh_free);
    lib3ds_mesh_new_point_list(mesh.get(), points);
    for (int i = 0; i < points; ++i) {
        // Point i lands at (i % 2, i / 2, 0), so points 0 to 3 are (0,0), (1,0), (0,1) and (1,1),
        // a unit square.
        mesh->pointL[i].pos[0] = static_cast<float>(i % 2);
        mesh->pointL[i].pos[1] = static_cast<float>(i / 2);
        mesh->pointL[i].pos[2] = 0;
    }
    lib3ds_mesh_new_texel_list(mesh.get(), texels);
    for (int i = 0; i < texels; ++i) {
        mesh->texelL[i][0] = 0.25f * i;
        mesh->texelL[i][1] = 0.75f;
    }
    lib3ds_mesh_new_face_list(mesh.get(), 2);
    // Face 0 uses points 0, 1, 3 and face 1 uses 0, 3, 2; points 0 and 3 are shared by both faces,
    // which the spoiled cases below rely on.
    const Lib3dsWord corners[2][3] = {{0, 1, 3}, {0, 3, 2}};
    for (int f = 0; f < 2; ++f) {
        for (int k = 0; k < 3; ++k)
            mesh->faceL[f].points[k] = corners[f][k];
        mesh->faceL[f].smoothing = 1;
        mesh->faceL[f].normal[2] = 1;  // lib3ds computes face normals while reading a file
    }
    return mesh;
}

const float* vertex(const MeshArray& array, int index)
{
    // The index is widened before the multiplication so the offset is computed in size_t; vertex k
    // of face f is index f * 3 + k.
    return &array.vertices[static_cast<std::size_t>(index) * FLOATS_PER_VERTEX];
}

}  // namespace

TEST(MeshArray, InterleavesPositionNormalAndFlippedTexel)
{
    MeshPtr mesh = makeMesh(4, 4);
    const MeshArray array = buildMeshArray(*mesh);
    ASSERT_EQ(array.faces, 2);
    // 108 bytes per face is three vertices of nine 4-byte floats, which is why offsets 0 to 8 are
    // read below.
    EXPECT_EQ(array.vertices.size() * sizeof(float), 108u * 2);
    const float* second = vertex(array, 1);  // face 0, corner 1: point 1
    EXPECT_EQ(second[0], 1.0f);
    EXPECT_EQ(second[1], 0.0f);
    EXPECT_NEAR(second[5], 1.0f, 1e-6f);  // the face's normal, +z
    EXPECT_EQ(second[6], 0.25f);
    EXPECT_EQ(second[7], 0.25f);  // 1 - 0.75
    EXPECT_EQ(second[8], 0.0f);
    const float* last = vertex(array, 5);  // face 1, corner 2: point 2
    EXPECT_EQ(last[0], 0.0f);
    EXPECT_EQ(last[1], 1.0f);
    // Point 2's texel u is 0.25 * 2.
    EXPECT_EQ(last[6], 0.5f);
}

TEST(MeshArray, LeavesOutFacesThatCannotBeDrawn)
{
    struct Case {
        const char* what;
        void (*spoil)(Lib3dsMesh&);
        int faces;
    };
    // Point 2 is used only by face 1 and point 0 by both faces, so an infinite point 2 drops one
    // face and a NaN point 0 drops both.
    const Case cases[] = {
        {"point index past the list", [](Lib3dsMesh& m) { m.faceL[1].points[2] = 4; }, 1},
        {"huge point index", [](Lib3dsMesh& m) { m.faceL[0].points[0] = 65535; }, 1},
        {"infinite coordinate", [](Lib3dsMesh& m) { m.pointL[2].pos[1] = std::numeric_limits<float>::infinity(); }, 1},
        {"NaN coordinate", [](Lib3dsMesh& m) { m.pointL[0].pos[0] = std::nanf(""); }, 0},
        {"no points at all",
         [](Lib3dsMesh& m) {
             for (int f = 0; f < 2; ++f)
                 m.faceL[f].points[0] = 7;
         },
         0},
    };
    for (const Case& c : cases) {
        MeshPtr mesh = makeMesh(4, 4);
        c.spoil(*mesh);
        const MeshArray array = buildMeshArray(*mesh);
        EXPECT_EQ(array.faces, c.faces) << c.what;
        // Dropped faces leave no gap: the array holds exactly the kept faces, and no NaN or
        // infinity reaches it.
        EXPECT_EQ(array.vertices.size(), static_cast<std::size_t>(c.faces) * 3 * FLOATS_PER_VERTEX) << c.what;
        for (float value : array.vertices)
            EXPECT_TRUE(std::isfinite(value)) << c.what;
    }
}

TEST(MeshArray, PointsWithoutATexelGetAFixedOne)
{
    // With 0 or 2 texels point 3 has none, since its index is not below the texel count.
    for (int texels : {0, 2}) {
        MeshPtr mesh = makeMesh(4, texels);
        const MeshArray array = buildMeshArray(*mesh);
        ASSERT_EQ(array.faces, 2);
        const float* point3 = vertex(array, 2);  // face 0, corner 2
        EXPECT_EQ(point3[6], 0.0f) << texels;
        // The fixed texel reads (0, 1) in the array.
        EXPECT_EQ(point3[7], 1.0f) << texels;
    }
    MeshPtr mesh = makeMesh(4, 4);
    // A non-finite u also falls back, so u becomes 0.
    mesh->texelL[3][0] = std::nanf("");
    EXPECT_EQ(vertex(buildMeshArray(*mesh), 2)[6], 0.0f);
}

TEST(MeshArray, AMeshWithoutFacesGivesNothing)
{
    MeshPtr mesh(lib3ds_mesh_new("empty"), lib3ds_mesh_free);
    EXPECT_EQ(buildMeshArray(*mesh).faces, 0);
    EXPECT_TRUE(buildMeshArray(*mesh).vertices.empty());
}
