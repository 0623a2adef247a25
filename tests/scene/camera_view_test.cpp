#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "scene/board_geometry.h"
#include "scene/camera_view.h"
#include "scene/camera_matrices.h"
#include "scene/matrices.h"

namespace {

const double ASPECTS[] = {1.0, 4.0 / 3.0, 16.0 / 9.0, 21.0 / 9.0};
const CameraView FIXED_VIEWS[] = {CameraView::WhiteSide, CameraView::BlackSide};

const char* nameOf(CameraView view)
{
    return view == CameraView::WhiteSide ? "White's side" : "Black's side";
}

Vector3 toScreen(const ViewMatrices& m, Vector3 world)
{
    return transformPoint(multiply(m.projection, m.view), world);
}

float eyeDistance(const ViewMatrices& m, Vector3 world)
{
    return -transformPoint(m.view, world).z;
}

// Centre of a square, rank and file counted from 0 as squareCoordinate takes them.
Vector3 square(int rank, int file)
{
    return {squareCoordinate(rank), 0, squareCoordinate(file)};
}

}  // namespace

TEST(CameraView, FixedViewsKeepTheWholeBoardInTheWindowAtEveryShape)
{
    const std::array<Vector3, 4> corners = {{{-9.9f, 0, -9.9f}, {-9.9f, 0, 9.9f}, {9.9f, 0, -9.9f}, {9.9f, 0, 9.9f}}};
    for (CameraView view : FIXED_VIEWS)
        for (double aspect : ASPECTS) {
            const ViewMatrices m = *fixedViewMatrices(view, aspect);
            float widest = 0, tallest = 0;
            for (Vector3 corner : corners) {
                const Vector3 ndc = toScreen(m, corner);
                EXPECT_GT(eyeDistance(m, corner), 1.0f) << nameOf(view) << " aspect " << aspect;
                EXPECT_LT(std::abs(ndc.x), 1.0f) << nameOf(view) << " aspect " << aspect;
                EXPECT_LT(std::abs(ndc.y), 1.0f) << nameOf(view) << " aspect " << aspect;
                widest = std::max(widest, std::abs(ndc.x));
                tallest = std::max(tallest, std::abs(ndc.y));
            }
            // Framed, not lost in the distance: the board reaches far toward
            // the edge that limits it.
            EXPECT_GT(std::max(widest, tallest), 0.7f) << nameOf(view) << " aspect " << aspect;
            // The wooden rim and a king's cross on the far rank stay in too.
            const float farRank = view == CameraView::WhiteSide ? squareCoordinate(7) : squareCoordinate(0);
            const Vector3 more[] = {{-11.2f, 0, -11.2f}, {11.2f, 0, 11.2f},       {-11.2f, 0, 11.2f},
                                    {11.2f, 0, -11.2f},  {farRank, 4.06f, -8.66f}, {farRank, 4.06f, 8.66f}};
            for (Vector3 p : more) {
                const Vector3 ndc = toScreen(m, p);
                EXPECT_LT(std::abs(ndc.x), 1.0f) << nameOf(view) << " aspect " << aspect;
                EXPECT_LT(std::abs(ndc.y), 1.0f) << nameOf(view) << " aspect " << aspect;
            }
        }
}

TEST(CameraView, ATallWindowKeepsTheCameraInsideTheSkyBox)
{
    for (CameraView view : FIXED_VIEWS) {
        const ViewMatrices m = *fixedViewMatrices(view, 9.0 / 16.0);
        const Matrix4 eye = rigidInverse(m.view);
        // At most the stand-off the search stops at, to single precision.
        EXPECT_LE(std::hypot(eye[12], eye[13], eye[14]), 50.0f * (1 + 1e-6f)) << nameOf(view);
        const Vector3 centre = toScreen(m, {0, 0, 0});
        EXPECT_NEAR(centre.x, 0.0f, 1e-5f) << nameOf(view);
        EXPECT_NEAR(centre.y, 0.0f, 1e-5f) << nameOf(view);
    }
}

TEST(CameraView, EachPlayersFirstRankIsNearestAndLowestOnScreen)
{
    struct Case {
        CameraView view;
        int nearRank, farRank;
        int leftFile, rightFile;  // a player sees file a on the left, Black the reverse
    };
    const Case cases[] = {
        {CameraView::WhiteSide, 0, 7, 0, 7},
        {CameraView::BlackSide, 7, 0, 7, 0},
    };
    for (const Case& c : cases)
        for (double aspect : ASPECTS) {
            const ViewMatrices m = *fixedViewMatrices(c.view, aspect);
            const Vector3 nearCentre = square(c.nearRank, 3);
            const Vector3 farCentre = square(c.farRank, 3);
            EXPECT_LT(eyeDistance(m, nearCentre), eyeDistance(m, farCentre)) << nameOf(c.view);
            EXPECT_LT(toScreen(m, nearCentre).y, toScreen(m, farCentre).y) << nameOf(c.view);
            EXPECT_LT(toScreen(m, square(3, c.leftFile)).x, toScreen(m, square(3, c.rightFile)).x) << nameOf(c.view);
            // Looking at the board's centre, from straight behind it.
            const Vector3 centre = toScreen(m, {0, 0, 0});
            EXPECT_NEAR(centre.x, 0.0f, 1e-5f) << nameOf(c.view);
            EXPECT_NEAR(centre.y, 0.0f, 1e-5f) << nameOf(c.view);
        }
}

// The stand-point is found once per window shape; a shape asked for again,
// after others, gives the same matrices to the bit, and another shape its own.
TEST(CameraView, EachWindowShapeKeepsItsOwnStandPoint)
{
    for (CameraView view : FIXED_VIEWS) {
        const ViewMatrices wide = *fixedViewMatrices(view, 21.0 / 9.0);
        const ViewMatrices square = *fixedViewMatrices(view, 1.0);
        EXPECT_NE(square.view, wide.view) << nameOf(view);
        for (CameraView other : FIXED_VIEWS)
            fixedViewMatrices(other, 4.0 / 3.0);
        const ViewMatrices again = *fixedViewMatrices(view, 21.0 / 9.0);
        EXPECT_EQ(again.view, wide.view) << nameOf(view);
        EXPECT_EQ(again.projection, wide.projection) << nameOf(view);
    }
}

TEST(CameraView, TheTwoSidesMirrorEachOther)
{
    for (double aspect : ASPECTS) {
        const ViewMatrices white = *fixedViewMatrices(CameraView::WhiteSide, aspect);
        const ViewMatrices black = *fixedViewMatrices(CameraView::BlackSide, aspect);
        // a1 as White sees it lies where h8 lies for Black.
        const Vector3 a1 = toScreen(white, square(0, 0));
        const Vector3 h8 = toScreen(black, square(7, 7));
        EXPECT_NEAR(a1.x, h8.x, 1e-5f);
        EXPECT_NEAR(a1.y, h8.y, 1e-5f);
    }
}

TEST(CameraView, ApplyingAViewUsesTheWindowShapeAndLeavesTheOrbitAlone)
{
    OrbitCamera camera{35, 30, 10, 25};
    Scene scene;
    scene.camera = &camera;
    scene.windowWidth = 1920;
    scene.windowHeight = 1080;
    updateCameraMatrices(scene);
    const Matrix4 orbitProjection = scene.cameraProjection;
    const Matrix4 orbitView = scene.cameraView;

    EXPECT_FALSE(fixedViewMatrices(CameraView::Orbit, 16.0 / 9.0).has_value());
    applyCameraView(scene, CameraView::Orbit);
    EXPECT_EQ(scene.cameraProjection, orbitProjection);
    EXPECT_EQ(scene.cameraView, orbitView);

    applyCameraView(scene, CameraView::WhiteSide);
    const ViewMatrices expected = *fixedViewMatrices(CameraView::WhiteSide, 1920.0 / 1080.0);
    EXPECT_EQ(scene.cameraProjection, expected.projection);
    EXPECT_EQ(scene.cameraView, expected.view);
    EXPECT_NE(scene.cameraView, orbitView);
    EXPECT_NEAR(scene.cameraProjection[0] * 1920, scene.cameraProjection[5] * 1080, 1e-3f);
}

TEST(CameraView, ViewsAreNamedAsACommandLineGivesThem)
{
    struct Case {
        const char* name;
        std::optional<CameraView> view;
    };
    const Case cases[] = {
        {"orbit", CameraView::Orbit}, {"white", CameraView::WhiteSide}, {"black", CameraView::BlackSide},
        {"White", std::nullopt},      {"", std::nullopt},               {"whites", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cameraViewNamed(c.name), c.view) << '"' << c.name << '"';
}

// The fixed views look down at the tilt asked for, brought into the range a
// user may choose, and still frame the board, its rim and the far rank's
// tallest piece; by default steeply enough that the far ranks are not
// squeezed.
TEST(CameraView, TheTiltSetsHowSteeplyAFixedViewLooksDown)
{
    EXPECT_GE(DEFAULT_TILT_DEGREES, 50.0f);
    EXPECT_LE(DEFAULT_TILT_DEGREES, 65.0f);
    struct Case {
        float asked, shown;
    };
    const Case cases[] = {{DEFAULT_TILT_DEGREES, DEFAULT_TILT_DEGREES}, {30, 30}, {45, 45}, {89, 89}, {10, 30}, {120, 89}};
    for (const Case& c : cases)
        for (CameraView view : FIXED_VIEWS)
            for (double aspect : ASPECTS) {
                const ViewMatrices m = *fixedViewMatrices(view, aspect, c.asked);
                const Matrix4 eye = rigidInverse(m.view);
                const double degrees = std::atan2(eye[13], std::hypot(eye[12], eye[14])) * 180 / 3.14159265358979;
                EXPECT_NEAR(degrees, c.shown, 0.01) << nameOf(view) << " tilt " << c.asked << " aspect " << aspect;
                const float farRank = view == CameraView::WhiteSide ? squareCoordinate(7) : squareCoordinate(0);
                const Vector3 kept[] = {{-11.2f, 0, -11.2f}, {11.2f, 0, 11.2f},       {-11.2f, 0, 11.2f},
                                        {11.2f, 0, -11.2f},  {farRank, 4.06f, -8.66f}, {farRank, 4.06f, 8.66f}};
                for (Vector3 p : kept) {
                    const Vector3 ndc = toScreen(m, p);
                    EXPECT_LT(std::abs(ndc.x), 1.0f) << nameOf(view) << " tilt " << c.asked << " aspect " << aspect;
                    EXPECT_LT(std::abs(ndc.y), 1.0f) << nameOf(view) << " tilt " << c.asked << " aspect " << aspect;
                }
            }
    // The far half of the board on screen against the near half: less
    // squeezed the steeper the view.
    const auto farToNear = [](float tilt) {
        const ViewMatrices m = *fixedViewMatrices(CameraView::WhiteSide, 16.0 / 9.0, tilt);
        const float centre = toScreen(m, {0, 0, 0}).y;
        return (toScreen(m, square(7, 3)).y - centre) / (centre - toScreen(m, square(0, 3)).y);
    };
    EXPECT_GT(farToNear(DEFAULT_TILT_DEGREES), farToNear(40) + 0.05f);
    EXPECT_GT(farToNear(89), farToNear(DEFAULT_TILT_DEGREES));
    // Each tilt its own stand-point; the default asked for again is the same.
    const ViewMatrices first = *fixedViewMatrices(CameraView::WhiteSide, 16.0 / 9.0);
    EXPECT_NE(fixedViewMatrices(CameraView::WhiteSide, 16.0 / 9.0, 70)->view, first.view);
    EXPECT_EQ(fixedViewMatrices(CameraView::WhiteSide, 16.0 / 9.0)->view, first.view);
}
