// The pieces: standing on the board, sized to their squares, closed and
// outward-facing, in Staunton proportions and within the triangle budget.
#include "tests/modelgen/generated_set.h"
#include "scene/board_geometry.h"
#include "scene/camera_matrices.h"
#include "scene/matrices.h"
#include "scene/scene.h"

#include <gtest/gtest.h>
#include <lib3ds/material.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

using namespace modelgen_test;
using modelgen::cross;
using modelgen::dot;

namespace {

struct Extent {
    double min_z = 1e9;
    double max_z = -1e9;
    double max_radius = 0.0;
};

Extent extent_of(Lib3dsFile* file)
{
    Extent e;
    for (const Lib3dsMesh* mesh : meshes_of(file)) {
        for (Lib3dsDword p = 0; p < mesh->points; ++p) {
            const Vec3 v = point_of(mesh, p);
            e.min_z = std::min(e.min_z, v.z);
            e.max_z = std::max(e.max_z, v.z);
            e.max_radius = std::max(e.max_radius, std::hypot(v.x, v.y));
        }
    }
    return e;
}

double height_of(const std::string& file_name)
{
    Lib3dsFile* file = loaded(file_name);
    return file ? extent_of(file).max_z : 0.0;
}

std::size_t triangles_of(const std::string& file_name)
{
    std::size_t count = 0;
    for (const Lib3dsMesh* mesh : meshes_of(loaded(file_name)))
        count += mesh->faces;
    return count;
}

// A closed loop of edges at one height and one distance from the axis, as a
// turned profile leaves its rings: widest_step is the largest angle between
// neighbours on it.
struct Ring {
    double z = 0.0;
    double radius = 0.0;
    double widest_step = 0.0;
};

std::vector<Ring> turned_rings_of(const Lib3dsMesh* mesh)
{
    // Points and edges by position, as flat-faced parts keep their own points.
    std::map<std::array<float, 3>, int> place;
    std::vector<int> same(mesh->points);
    for (Lib3dsDword p = 0; p < mesh->points; ++p) {
        const float* v = mesh->pointL[p].pos;
        same[p] = place.emplace(std::array<float, 3>{v[0], v[1], v[2]}, static_cast<int>(p)).first->second;
    }
    std::set<std::pair<int, int>> edges;
    for (Lib3dsDword f = 0; f < mesh->faces; ++f) {
        for (int k = 0; k < 3; ++k) {
            const int a = same[mesh->faceL[f].points[k]];
            const int b = same[mesh->faceL[f].points[(k + 1) % 3]];
            edges.insert({std::min(a, b), std::max(a, b)});
        }
    }

    // Points by height and radius, to a tolerance finer than any step.
    std::map<std::pair<float, long>, std::vector<std::pair<double, int>>> around;
    for (const auto& [position, index] : place) {
        const double r = std::hypot(position[0], position[1]);
        if (r > 1e-3)
            around[{position[2], std::lround(r * 1e4)}].push_back({std::atan2(position[1], position[0]), index});
    }
    std::vector<Ring> rings;
    for (auto& [key, points] : around) {
        // Four corners at one height are a box's, like the king's cross.
        if (points.size() < 5)
            continue;
        std::sort(points.begin(), points.end());
        // Only a full loop is a ring: the tips of a coronet or the merlons of
        // a battlement share heights without being joined all round.
        bool closed = true;
        double widest = 0.0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto& [angle, a] = points[i];
            const auto& [next_angle, b] = points[(i + 1) % points.size()];
            closed = closed && edges.count({std::min(a, b), std::max(a, b)}) > 0;
            widest = std::max(widest, i + 1 < points.size() ? next_angle - angle
                                                            : next_angle + 2.0 * modelgen::pi - angle);
        }
        if (closed)
            rings.push_back({key.first, key.second * 1e-4, widest});
    }
    return rings;
}

double measure_pixels_per_unit()
{
    const int width = 1024;
    const int height = 768;
    const double piece_scale = 1.2;  // as the board set-up places pieces
    const double tallest = 3.4;      // a king, in model units
    OrbitCamera camera;  // pitch 30, 25 units out: as the board set-up makes it
    Scene scene;
    scene.camera = &camera;
    scene.windowWidth = width;
    scene.windowHeight = height;
    double largest = 0.0;
    for (int yaw = 0; yaw < 360; ++yaw) {
        camera.yaw = static_cast<float>(yaw);
        updateCameraMatrices(scene);
        const Matrix4 to_screen = multiply(scene.cameraProjection, scene.cameraView);
        const auto pixel = [&](double x, double y, double z) {
            const Vector3 ndc = transformPoint(
                to_screen, {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
            return Vec2{ndc.x * width / 2.0, ndc.y * height / 2.0};
        };
        for (int rank = 0; rank < 8; ++rank) {
            for (int file = 0; file < 8; ++file) {
                const double x = squareCoordinate(rank);
                const double z = squareCoordinate(file);
                for (int quarter = 0; quarter <= 4; ++quarter) {
                    const double y = tallest * quarter / 4.0 * piece_scale;
                    const Vec2 centre = pixel(x, y, z);
                    for (int degrees = 0; degrees < 180; degrees += 15) {
                        const double step = 0.01;
                        const double a = degrees * modelgen::pi / 180.0;
                        const Vec2 moved = pixel(x + step * std::cos(a), y, z + step * std::sin(a));
                        const double pixels = std::hypot(moved.x - centre.x, moved.y - centre.y);
                        largest = std::max(largest, pixels / step * piece_scale);
                    }
                }
            }
        }
    }
    return largest;
}

double largest_pixels_per_unit()
{
    static const double measured = measure_pixels_per_unit();
    return measured;
}

}  // namespace

TEST(ModelgenPieces, StandOnTheBoardCentredOnTheirSquares)
{
    for_each_file(piece_file_names(), [](const std::string&, Lib3dsFile* file) {
    const Extent e = extent_of(file);
    EXPECT_EQ(e.min_z, 0.0) << "lowest point must be exactly on the board";
    // The viewer scales pieces by 1.2 on 2.475 squares: radius 1.0 still
    // leaves a gap to the neighbours.
    EXPECT_LE(e.max_radius, 1.0);

    Vec3 low{1e9, 1e9, 0.0};
    Vec3 high{-1e9, -1e9, 0.0};
    double foot_radius = 0.0;
    for (const Lib3dsMesh* mesh : meshes_of(file)) {
        for (Lib3dsDword p = 0; p < mesh->points; ++p) {
            const Vec3 v = point_of(mesh, p);
            if (v.z > 1e-6)
                continue;
            low = {std::min(low.x, v.x), std::min(low.y, v.y), 0.0};
            high = {std::max(high.x, v.x), std::max(high.y, v.y), 0.0};
            foot_radius = std::max(foot_radius, std::hypot(v.x, v.y));
        }
    }
    EXPECT_NEAR(low.x + high.x, 0.0, 1e-4);
    EXPECT_NEAR(low.y + high.y, 0.0, 1e-4);
    // About three quarters of a square across once scaled.
    EXPECT_GE(foot_radius, 0.6);
    EXPECT_LE(foot_radius, 0.8);
    });
}

// Every edge is shared by exactly two faces walking it in opposite
// directions, and the enclosed volume is positive: closed, outward solids.
// Points are matched by position, as flat-faced parts keep their own
// points per face.
TEST(ModelgenPieces, AreClosedAndFaceOutward)
{
    for_each_file(piece_file_names(), [](const std::string&, Lib3dsFile* file) {
    for (const Lib3dsMesh* mesh : meshes_of(file)) {
        SCOPED_TRACE(mesh->name);
        std::map<std::array<float, 3>, int> place;
        std::vector<int> same(mesh->points);
        for (Lib3dsDword p = 0; p < mesh->points; ++p) {
            const float* v = mesh->pointL[p].pos;
            same[p] = place.emplace(std::array<float, 3>{v[0], v[1], v[2]}, static_cast<int>(p)).first->second;
        }
        std::map<std::pair<int, int>, int> edges;
        double volume = 0.0;
        for (Lib3dsDword f = 0; f < mesh->faces; ++f) {
            const int p[3] = {same[mesh->faceL[f].points[0]], same[mesh->faceL[f].points[1]],
                              same[mesh->faceL[f].points[2]]};
            ASSERT_TRUE(p[0] != p[1] && p[1] != p[2] && p[0] != p[2]) << "face " << f << " repeats a point";
            const Vec3 a = point_of(mesh, static_cast<std::uint32_t>(p[0]));
            const Vec3 b = point_of(mesh, static_cast<std::uint32_t>(p[1]));
            const Vec3 c = point_of(mesh, static_cast<std::uint32_t>(p[2]));
            ASSERT_GT(modelgen::length(cross(b - a, c - a)), 1e-9) << "face " << f << " has no area";
            volume += dot(a, cross(b, c)) / 6.0;
            for (int k = 0; k < 3; ++k)
                ++edges[{p[k], p[(k + 1) % 3]}];
        }
        for (const auto& [edge, count] : edges) {
            ASSERT_EQ(count, 1) << "edge " << edge.first << "-" << edge.second << " walked twice one way";
            const auto back = edges.find({edge.second, edge.first});
            ASSERT_TRUE(back != edges.end()) << "edge " << edge.first << "-" << edge.second << " is open";
        }
        EXPECT_GT(volume, 0.1);
    }
    });
}

// The bottom stays flat right to its rim; turned surfaces are smooth.
TEST(ModelgenPieces, ShadeSmoothWithCrispRims)
{
    for_each_file(piece_file_names(), [](const std::string&, Lib3dsFile* file) {
    for (Lib3dsMesh* mesh : meshes_of(file)) {
        std::vector<Lib3dsVector> normals(3 * mesh->faces);
        lib3ds_mesh_calculate_normals(mesh, normals.data());
        std::size_t bottom = 0;
        std::size_t smooth = 0;
        for (Lib3dsDword f = 0; f < mesh->faces; ++f) {
            const Vec3 face = face_normal(mesh, mesh->faceL[f]);
            bool on_board = true;
            bool bent = false;
            for (int k = 0; k < 3; ++k) {
                on_board = on_board && point_of(mesh, mesh->faceL[f].points[k]).z == 0.0;
                const float* n = normals[3 * f + k];
                bent = bent || dot(Vec3{n[0], n[1], n[2]}, face) < std::cos(0.5 * modelgen::pi / 180.0);
            }
            smooth += bent ? 1 : 0;
            if (!on_board)
                continue;
            ++bottom;
            EXPECT_NEAR(face.z, -1.0, 1e-6) << "bottom face " << f;
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(normals[3 * f + k][2], -1.0, 1e-4) << "bottom face " << f << " corner " << k;
        }
        EXPECT_GT(bottom, 0u);
        EXPECT_GT(static_cast<double>(smooth) / mesh->faces, 0.5) << "too few smoothly shaded faces";
    }
    });
}

TEST(ModelgenPieces, WearTheirSidesMaterial)
{
    for_each_file(piece_file_names(), [](const std::string& name, Lib3dsFile* file) {
        for (const Lib3dsMesh* mesh : meshes_of(file))
            EXPECT_STREQ(mesh->faceL[0].material, name[0] == 'w' ? "ivory" : "ebony");
    });
}

TEST(ModelgenPieces, WhiteIsFarLighterThanBlack)
{
    Lib3dsFile* white = loaded("w_pawn.3ds");
    Lib3dsFile* black = loaded("b_pawn.3ds");
    ASSERT_TRUE(white && black);
    const std::optional<Picture> ivory = picture_of(white, white->meshes);
    const std::optional<Picture> ebony = picture_of(black, black->meshes);
    ASSERT_TRUE(ivory && ebony);
    const auto mean = [](const Picture& p) {
        double sum = 0.0;
        for (std::size_t i = 0; i < p.rgb.size(); i += 3)
            sum += luminance({p.rgb[i] / 255.0, p.rgb[i + 1] / 255.0, p.rgb[i + 2] / 255.0});
        return sum / (p.rgb.size() / 3);
    };
    EXPECT_GT(mean(*ivory), 0.7);
    EXPECT_LT(mean(*ebony), 0.25);
}

// Black's pieces are White's turned half a turn, so each faces its opponent.
TEST(ModelgenPieces, BlackIsWhiteTurnedHalfAround)
{
    for (const char* kind : {"pawn", "castle", "knight", "bishop", "queen", "king"}) {
        SCOPED_TRACE(kind);
        Lib3dsFile* white = loaded(std::string("w_") + kind + ".3ds");
        Lib3dsFile* black = loaded(std::string("b_") + kind + ".3ds");
        ASSERT_TRUE(white && black);
        const Lib3dsMesh* w = white->meshes;
        const Lib3dsMesh* b = black->meshes;
        ASSERT_EQ(w->points, b->points);
        ASSERT_EQ(w->faces, b->faces);
        for (Lib3dsDword p = 0; p < w->points; ++p) {
            ASSERT_EQ(b->pointL[p].pos[0], -w->pointL[p].pos[0]);
            ASSERT_EQ(b->pointL[p].pos[1], -w->pointL[p].pos[1]);
            ASSERT_EQ(b->pointL[p].pos[2], w->pointL[p].pos[2]);
        }
    }
}

// The knight's head juts out to its player's left, in profile seen from its
// player's side: +y (file a) for White, -y for Black.
TEST(ModelgenPieces, KnightsFaceTheirPlayersLeft)
{
    const struct {
        const char* file;
        double direction;
    } knights[] = {{"w_knight.3ds", 1.0}, {"b_knight.3ds", -1.0}};
    for (const auto& knight : knights) {
        SCOPED_TRACE(knight.file);
        const Lib3dsMesh* mesh = loaded(knight.file)->meshes;
        double forward = 0.0;
        double backward = 0.0;
        double side = 0.0;
        for (Lib3dsDword p = 0; p < mesh->points; ++p) {
            const Vec3 v = point_of(mesh, p);
            if (v.z < 1.3)
                continue;
            forward = std::max(forward, v.y * knight.direction);
            backward = std::max(backward, -v.y * knight.direction);
            side = std::max(side, std::abs(v.x));
        }
        EXPECT_GT(forward, 0.7) << "the muzzle reaches forward";
        EXPECT_GT(forward, backward + 0.2);
        EXPECT_LT(side, 0.4) << "a head, not a disc";
    }
}

TEST(ModelgenPieces, KingTallestQueenNextPawnHalfTheKing)
{
    std::map<std::string, double> height;
    for (const char* kind : {"pawn", "castle", "knight", "bishop", "queen", "king"}) {
        height[kind] = height_of(std::string("w_") + kind + ".3ds");
        EXPECT_EQ(height[kind], height_of(std::string("b_") + kind + ".3ds")) << kind;
    }
    EXPECT_NEAR(height["king"], 3.4, 0.15);
    for (const auto& [kind, h] : height) {
        if (kind != "king") {
            EXPECT_LT(h, height["king"]) << kind;
        }
        if (kind != "king" && kind != "queen") {
            EXPECT_LT(h, height["queen"]) << kind;
        }
    }
    EXPECT_NEAR(height["pawn"] / height["king"], 0.5, 0.06);
    EXPECT_LT(height["castle"], height["knight"]);
    EXPECT_LT(height["knight"], height["bishop"]);
}

// A full board's worth of pieces, as a software renderer draws them: it
// shades in 4 x 4 pixel blocks, so small triangles waste most of their work.
TEST(ModelgenPieces, ThirtyTwoPiecesStayUnderTwentyTwoThousandTriangles)
{
    const std::map<std::string, int> per_side{{"pawn", 8},   {"castle", 2}, {"knight", 2},
                                              {"bishop", 2}, {"queen", 1},  {"king", 1}};
    std::size_t total = 0;
    for (const auto& [kind, count] : per_side) {
        const std::size_t white = triangles_of("w_" + kind + ".3ds");
        const std::size_t black = triangles_of("b_" + kind + ".3ds");
        RecordProperty(kind, static_cast<int>(white));
        total += static_cast<std::size_t>(count) * (white + black);
    }
    RecordProperty("total", static_cast<int>(total));
    EXPECT_LE(total, 22000u);
}

// The most pixels one model unit spans on a 1024 x 768 window: the viewer's
// orbiting camera as the board set-up leaves it, all the way round, a piece
// (scaled 1.2 as placed) on any square, anywhere up to a king's height,
// measured in any horizontal direction, as a ring's outline runs.
TEST(ModelgenPieces, SilhouetteScaleIsWhatTheCameraShows)
{
    const double scale = largest_pixels_per_unit();
    RecordProperty("pixels_per_unit", static_cast<int>(scale));
    // By hand: a king's top on a corner square, the eye 25 units out and
    // 30 degrees up passing right behind it, 384 pixels to tan(22.5 degrees)
    // at the middle of the picture; off the middle a perspective view only
    // stretches things.
    const double pitch = 30.0 * modelgen::pi / 180.0;
    const double corner = std::sqrt(2.0) * squareCoordinate(7);
    const double nearest = std::hypot(25.0 * std::cos(pitch) - corner, 25.0 * std::sin(pitch) - 3.4 * 1.2);
    const double by_hand = 384.0 / std::tan(22.5 * modelgen::pi / 180.0) / nearest * 1.2;
    EXPECT_GE(scale, by_hand);
    EXPECT_LE(scale, 1.15 * by_hand);
}

// Every turned ring of every piece stays within a pixel of its true circle
// where the piece looks largest (half a pixel on the board's middle squares):
// a ring given too few segments shows as a polygon as the camera circles.
TEST(ModelgenPieces, TurnedOutlinesStayWithinAPixelOfTheirCircles)
{
    const double scale = largest_pixels_per_unit();
    for_each_file(piece_file_names(), [scale](const std::string&, Lib3dsFile* file) {
        double widest_checked = 0.0;
        for (const Lib3dsMesh* mesh : meshes_of(file)) {
            for (const Ring& ring : turned_rings_of(mesh)) {
                const double stray = ring.radius * (1.0 - std::cos(ring.widest_step / 2.0)) * scale;
                EXPECT_LE(stray, 1.0) << "ring of radius " << ring.radius << " at height " << ring.z
                                      << " with steps of " << ring.widest_step * 180.0 / modelgen::pi
                                      << " degrees";
                widest_checked = std::max(widest_checked, ring.radius);
            }
        }
        // The foot at least is turned: the check has something to hold.
        EXPECT_GE(widest_checked, 0.6);
    });
}
