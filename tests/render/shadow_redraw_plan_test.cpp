/*
 * Tests planShadowRedraw and its rectangle helpers on a scene made of box models. ShadowScene
 * builds a 20 by 20 slab as the board and two pawns on opposite corners, and keeps one
 * ShadowMapState that every call to plan reuses. The first plan redraws the whole map. Each later
 * plan returns only the map region touched since the previous call, together with the objects to
 * draw into it. The tests change one thing between calls and compare the region with the union of
 * the piece's old and new coveredRect. They also check that coveredRect bounds a placed model
 * tightly and that modelBounds copes with points it cannot use.
 */
#include <gtest/gtest.h>

#include <lib3ds/file.h>
#include <lib3ds/mesh.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "assets/model.h"
#include "render/shadow_redraw_plan.h"
#include "scene/camera_matrices.h"
#include "scene/matrices.h"

namespace {

// Side of the square shadow map in texels, used for every plan and rectangle here.
constexpr int MAP = 2048;

// A model whose points span the given box, in the model's own z-up space.
struct BoxModel {
    Model model;

    // The eight corners come from the bits of c: bit 0 picks x, bit 1 y, bit 2 z, so c = 5 gives
    // (hi.x, lo.y, hi.z); only points are made, no faces.
    BoxModel(Vector3 lo, Vector3 hi)
    {
        model.file = lib3ds_file_new();
        Lib3dsMesh* mesh = lib3ds_mesh_new("box");
        lib3ds_mesh_new_point_list(mesh, 8);
        for (int c = 0; c < 8; ++c) {
            mesh->pointL[c].pos[0] = c & 1 ? hi.x : lo.x;
            mesh->pointL[c].pos[1] = c & 2 ? hi.y : lo.y;
            mesh->pointL[c].pos[2] = c & 4 ? hi.z : lo.z;
        }
        lib3ds_file_insert_mesh(model.file, mesh);
    }
    ~BoxModel() { lib3ds_file_free(model.file); }
    // Copies are deleted because two BoxModels would free the same file.
    BoxModel(const BoxModel&) = delete;
    BoxModel& operator=(const BoxModel&) = delete;
};

struct ShadowScene {
    // Members are built in declaration order, so these boxes exist before the pieces below point
    // at their models; the queen box is twice the pawn's height.
    BoxModel slab{{-10, -10, -0.2f}, {10, 10, 0}};
    BoxModel pawn{{-0.3f, -0.3f, 0}, {0.3f, 0.3f, 1}};
    BoxModel queen{{-0.4f, -0.4f, 0}, {0.4f, 0.4f, 2}};
    Piece board{&slab.model};
    Piece white{&pawn.model};
    // Both pawns share one model, so they differ only in placement.
    Piece black{&pawn.model};
    Scene scene;
    ShadowMapState state;

    ShadowScene()
    {
        white.position = {-6, 0, -6};
        black.position = {6, 0, 6};
        scene.board = &board;
        scene.whitePieces = {&white};
        scene.blackPieces = {&black};
        scene.lightProjection = perspective(45, 1, 20, 50);
        scene.lightView = lookAt(lightPosition, {0, 0, 0}, {0, 1, 0});
        // No GL call is made with this id; only a change to it matters, which forces a whole
        // redraw.
        scene.shadowFramebuffer = 7;
    }

    ShadowRedraw plan() { return planShadowRedraw(state, scene, MAP); }
    PixelRect rectOf(const Piece& piece, const BoxModel& box)
    {
        // Gives the texel rectangle the piece covers on the map, from the same light matrices the
        // planner reads, with the bounds of the box given.
        return coveredRect(multiply(scene.lightProjection, scene.lightView), modelBounds(box.model), piece, MAP, MAP);
    }
};

bool contains(const PixelRect& outer, const PixelRect& inner)
{
    return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

}  // namespace

TEST(ShadowRedrawPlan, DrawsEverythingFirstAndNothingWhileNothingMoves)
{
    ShadowScene f;
    const ShadowRedraw first = f.plan();
    // There is no earlier plan, so the whole map is redrawn with all three objects, board first.
    EXPECT_EQ(first.region, wholeRect(MAP, MAP));
    EXPECT_EQ(first.objects, (std::vector<const Piece*>{&f.board, &f.white, &f.black}));
    for (int frame = 0; frame < 3; ++frame) {
        const ShadowRedraw again = f.plan();
        EXPECT_TRUE(again.region.empty());
        EXPECT_TRUE(again.objects.empty());
    }
}

TEST(ShadowRedrawPlan, RedrawsWhereAPieceWasAndIsAfterEachKindOfChange)
{
    struct Case {
        const char* name;
        std::function<void(ShadowScene&)> change;
        bool wasThere, isThere;
    };
    const Case cases[] = {
        {"moved", [](ShadowScene& f) { f.white.position.x += 0.5f; }, true, true},
        {"lifted", [](ShadowScene& f) { f.white.position.y += 0.01f; }, true, true},
        {"shrunk", [](ShadowScene& f) { f.white.scale = 0.75f; }, true, true},
        {"promoted", [](ShadowScene& f) { f.white.model = &f.queen.model; }, true, true},
        {"taken off", [](ShadowScene& f) { f.white.inPlay = false; }, true, false},
        {"out of the list", [](ShadowScene& f) { f.scene.whitePieces.clear(); }, true, false},
        {"back in play", [](ShadowScene& f) { f.white.inPlay = false; f.plan(); f.white.inPlay = true; }, false, true},
    };
    for (const Case& c : cases) {
        ShadowScene f;
        // Records every piece; the whole-map result is not needed here.
        f.plan();
        const PixelRect before = f.rectOf(f.white, f.pawn);
        c.change(f);
        const Model* model = f.white.model;
        // After a promotion the piece carries the queen model, so its new rectangle uses the queen
        // box.
        const PixelRect after = f.rectOf(f.white, model == &f.pawn.model ? f.pawn : f.queen);
        const ShadowRedraw redraw = f.plan();
        // Starts empty, so a piece that left play expects only its old rectangle.
        PixelRect expected;
        if (c.wasThere)
            expected = unite(expected, before);
        if (c.isThere)
            expected = unite(expected, after);
        EXPECT_EQ(redraw.region, expected) << c.name;
        EXPECT_FALSE(redraw.region.empty()) << c.name;
        // The redraw must stay partial, not the whole map.
        EXPECT_FALSE(contains(redraw.region, wholeRect(MAP, MAP))) << c.name;
        // The board under the piece is drawn again; the far black pawn is not.
        ASSERT_FALSE(redraw.objects.empty()) << c.name;
        EXPECT_EQ(redraw.objects.front(), &f.board) << c.name;
        // The black pawn stands at the far corner, so its area does not meet the region.
        EXPECT_EQ(std::count(redraw.objects.begin(), redraw.objects.end(), &f.black), 0) << c.name;
        EXPECT_EQ(std::count(redraw.objects.begin(), redraw.objects.end(), &f.white), c.isThere ? 1 : 0) << c.name;
        // A further plan with nothing changed has nothing to redraw.
        EXPECT_TRUE(f.plan().region.empty()) << c.name << ": settled";
    }
}

TEST(ShadowRedrawPlan, APieceOutOfPlayChangesNothingWhereverItIsPut)
{
    ShadowScene f;
    f.black.inPlay = false;
    f.plan();
    f.black.position = {0, 0, 0};
    f.black.scale = 3;
    // A piece out of play is ignored, wherever it is put and at any scale.
    EXPECT_TRUE(f.plan().region.empty());
}

TEST(ShadowRedrawPlan, ANewTargetNewLightOrWholeModeRedrawsTheWholeMap)
{
    // Each change is tried alone on a fresh scene after the first plan has settled the state;
    // resetting the state forgets what was drawn.
    const std::function<void(ShadowScene&)> changes[] = {
        [](ShadowScene& f) { f.scene.shadowFramebuffer = 8; },
        [](ShadowScene& f) { f.scene.lightView[12] += 1; },
        [](ShadowScene& f) { f.scene.lightProjection[0] *= 2; },
        [](ShadowScene& f) { f.state.redrawWhole = true; },
        [](ShadowScene& f) { f.state = {}; },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        ShadowScene f;
        f.plan();
        changes[i](f);
        const ShadowRedraw redraw = f.plan();
        EXPECT_EQ(redraw.region, wholeRect(MAP, MAP)) << i;
        // Three objects: the board and both pawns.
        EXPECT_EQ(redraw.objects.size(), 3u) << i;
    }
}

TEST(ShadowRegion, TheRectangleHoldsEveryPointOfThePlacedModelAsTheLightSeesIt)
{
    ShadowScene f;
    f.white.position = {2.5f, 0.3f, -1.2f};
    f.white.scale = 1.5f;
    const PixelRect rect = f.rectOf(f.white, f.queen);
    ASSERT_FALSE(rect.empty());
    // Placed as drawObject places it: translate, turn -90 degrees about x, scale.
    const Matrix4 toMap = multiply(
        multiply(f.scene.lightProjection, f.scene.lightView),
        multiply(multiply(translation(2.5f, 0.3f, -1.2f), rotation(-90, 1, 0, 0)),
                 Matrix4{1.5f, 0, 0, 0, 0, 1.5f, 0, 0, 0, 0, 1.5f, 0, 0, 0, 0, 1}));
    // Min starts at the map's size and max at 0, so the first sample sets both.
    double minX = MAP, minY = MAP, maxX = 0, maxY = 0;
    // Steps of 0.125 are exact in binary, so u, v and w each take the 9 values 0 to 1 inclusive,
    // including the box's corners.
    for (float u = 0; u <= 1; u += 0.125f)
        for (float v = 0; v <= 1; v += 0.125f)
            for (float w = 0; w <= 1; w += 0.125f) {
                // The queen box spans -0.4 to 0.4 across and 0 to 2 up its own z axis.
                const Vector3 ndc = transformPoint(toMap, {-0.4f + 0.8f * u, -0.4f + 0.8f * v, 2 * w});
                // Clip space to texels: ndc 0 lands at 1024, the map's middle.
                const double x = (ndc.x + 1) / 2 * MAP, y = (ndc.y + 1) / 2 * MAP;
                // Every sample must lie more than one texel inside the rectangle.
                EXPECT_GT(x, rect.x0 + 1);
                EXPECT_LT(x, rect.x1 - 1);
                EXPECT_GT(y, rect.y0 + 1);
                EXPECT_LT(y, rect.y1 - 1);
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    // And it is tight: a few texels of margin, not more.
    EXPECT_LE(minX - rect.x0, 4);
    EXPECT_LE(rect.x1 - maxX, 4);
    EXPECT_LE(minY - rect.y0, 4);
    EXPECT_LE(rect.y1 - maxY, 4);
}

TEST(ShadowRegion, EdgeCasesOfThePlacement)
{
    ShadowScene f;
    // Out of the light's view: nothing to draw on the map.
    f.white.position = {200, 0, 0};
    // At x = 200 the piece is outside the light's view.
    EXPECT_TRUE(f.rectOf(f.white, f.pawn).empty());
    // Reaching past the light's eye: its projection no longer bounds it.
    f.white.position = lightPosition;
    // With the piece at the light's own position, the projection cannot bound it, so the whole map
    // is given.
    EXPECT_EQ(f.rectOf(f.white, f.pawn), wholeRect(MAP, MAP));
    f.white.position = {0, 0, 0};
    f.white.scale = NAN;
    // A NaN scale leaves no usable bounds, so the whole map is given.
    EXPECT_EQ(f.rectOf(f.white, f.pawn), wholeRect(MAP, MAP));
    f.white.scale = 1;
    f.white.inPlay = false;
    // Out of play, the piece covers nothing, even at the centre.
    EXPECT_TRUE(f.rectOf(f.white, f.pawn).empty());
}

TEST(ShadowRegion, ModelBoundsSkipPointsThatCannotBeDrawn)
{
    BoxModel box{{-1, -2, -3}, {1, 2, 3}};
    // Point 0 is the lo corner; its non-finite x is skipped rather than widening the bounds.
    box.model.file->meshes->pointL[0].pos[0] = INFINITY;
    const ModelBounds bounds = modelBounds(box.model);
    EXPECT_FALSE(bounds.drawsNothing);
    EXPECT_FALSE(bounds.unbounded);
    EXPECT_EQ(bounds.min.x, -1);  // point 1 still holds x = 1, point 2 x = -1
    EXPECT_EQ(bounds.max.z, 3);
    EXPECT_EQ(bounds.min.y, -2);

    Model empty;
    // A model with nothing set draws nothing.
    EXPECT_TRUE(modelBounds(empty).drawsNothing);
    Model unknown;
    unknown.meshes = {0, 1, 2};
    // With meshes listed but no file set, modelBounds reports the model as unbounded rather than
    // as drawing nothing.
    EXPECT_TRUE(modelBounds(unknown).unbounded);
}
