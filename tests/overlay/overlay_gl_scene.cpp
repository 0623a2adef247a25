/*
 * Starts the real program in-process from the staged folder and feeds it a one-move script through
 * a temporary file. It then offers screen measures for the overlay tests: projecting world points
 * to pixels, signed distance inside a projected square, pixel comparison and counting, and luma.
 * Images are written out only when a test has already failed.
 */
#include "tests/overlay/overlay_gl_scene.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/frame_capture.h"
#include "image/write_image.h"
#include "replay/replay_run.h"
#include "scene/camera_view.h"
#include "scene/matrices.h"
#include "tools/overlay/font.h"
#include "tools/overlay/square_marks.h"

Scene& startAfterKingsPawn()
{
    // The program is started from the staged folder, so a failed chdir shows up here before
    // anything else goes wrong.
    EXPECT_EQ(chdir(TOVARUNE_BINARY_DIR "/stage"), 0);
    // Static storage keeps the argument array valid after this function returns.
    static char name[] = "tovarune";
    static char* argv[] = {name, nullptr};
    Scene& scene = startInProcess(1, argv);
    FILE* script = std::tmpfile();
    std::fputs(KINGS_PAWN_SCRIPT.c_str(), script);
    // After writing, the file position is at the end; rewinding lets the program read the script
    // from its first move.
    std::rewind(script);
    scene.moveScript = script;
    playToEnd(scene, 60, 60 * 20);
    applyCameraView(scene, CameraView::WhiteSide);
    drawFirstFrame(scene);
    return scene;
}

Piece* pieceOn(const Scene& scene, BoardSquare square)
{
    for (const auto* pieces : {&scene.whitePieces, &scene.blackPieces})
        for (Piece* piece : *pieces)
            if (piece->inPlay && piece->row == square.rank + 1 && piece->column == 'a' + square.file)
                return piece;
    return nullptr;
}

ScreenPoint project(const Scene& scene, Vector3 world)
{
    const Vector3 ndc = transformPoint(multiply(scene.cameraProjection, scene.cameraView), world);
    // Maps NDC from -1..1 to pixels with y flipped; ndc (0, 0) in an 800×600 window gives (400,
    // 300).
    return {(ndc.x + 1) / 2 * scene.windowWidth, (1 - ndc.y) / 2 * scene.windowHeight};
}

double ScreenPolygon::inset(int x, int y) const
{
    double turn = 0;  // the outline's winding, so "inside" is the same side for all edges
    const std::size_t n = corners.size();
    for (std::size_t i = 0; i < n; ++i) {
        const ScreenPoint a = corners[i], b = corners[(i + 1) % n];
        // The sign of this sum is the outline's orientation.
        turn += a.x * b.y - b.x * a.y;
    }
    double smallest = 1e9;
    for (std::size_t i = 0; i < n; ++i) {
        const ScreenPoint a = corners[i], b = corners[(i + 1) % n];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        // The cross product over the edge length is the pixel centre's perpendicular distance. For
        // square (0,0),(10,0),(10,10),(0,10), pixel (2,5) gives 5.5, 7.5, 4.5 and 2.5 over the
        // four edges, so the result is 2.5.
        const double cross = (b.x - a.x) * (y + 0.5 - a.y) - (b.y - a.y) * (x + 0.5 - a.x);
        smallest = std::min(smallest, (turn > 0 ? cross : -cross) / length);
    }
    return smallest;
}

ScreenPolygon squareOnScreen(const Scene& scene, BoardSquare square)
{
    ScreenPolygon polygon;
    for (const Vector3& corner : squareCorners(square))
        polygon.corners.push_back(project(scene, corner));
    return polygon;
}

bool same(const Image& a, const Image& b, int x, int y)
{
    // Only the first three bytes are compared, the pixel's RGB.
    return std::memcmp(a.pixel(x, y), b.pixel(x, y), 3) == 0;
}

int countPixels(const Image& image, const std::function<bool(int, int)>& where)
{
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            count += where(x, y);
    return count;
}

double brightness(const unsigned char* c)
{
    // Rec. 601 luma weights for an RGB pixel.
    return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
}

void saveOnFailure(const Image& image, const std::string& name)
{
    if (testing::Test::HasFailure())
        writePpm(image, TOVARUNE_BINARY_DIR "/test-tmp/" + name + ".ppm");
}

std::unique_ptr<CaptionFont> captionFont()
{
    std::unique_ptr<CaptionFont> font = loadCaptionFont();
    // The null result is still returned, so callers must check it, as the tests do with ASSERT_NE.
    if (!font)
        ADD_FAILURE() << FONT_MISSING_ADVICE;
    return font;
}
