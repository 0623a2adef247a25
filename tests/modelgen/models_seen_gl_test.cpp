// The generated models as a player sees them from either side: the knights
// in profile, and the board's coordinates on its rim.
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <list>
#include <string>

#include "app/frame_capture.h"
#include "image/write_image.h"
#include "render/draw_object.h"
#include "replay/replay_run.h"
#include "scene/board_geometry.h"
#include "scene/camera_matrices.h"
#include "scene/camera_view.h"
#include "scene/matrices.h"
#include "tests/support/child_process.h"
#include "tests/support/recorder_run.h"
#include "tests/support/started_viewer.h"
#include "tools/modelgen/board.h"
#include "tools/modelgen/draw_glyph.h"
#include "tools/modelgen/rim_labels.h"
#include "tools/modelgen/stroke_font.h"
#include "tools/modelgen/tuning.h"
#include "tools/record/window_takeover.h"

namespace fs = std::filesystem;

namespace {

struct Pixel {
    double x, y;
};

Pixel project(const ViewMatrices& m, int width, int height, Vector3 world)
{
    const Vector3 ndc = transformPoint(multiply(m.projection, m.view), world);
    return {(ndc.x + 1) / 2 * width, (1 - ndc.y) / 2 * height};
}

const Piece* pieceOn(const std::list<Piece*>& pieces, char file, int rank)
{
    for (const Piece* piece : pieces)
        if (piece->column == file && piece->row == rank)
            return piece;
    return nullptr;
}

// The piece alone, white on black, through the fixed view's matrices.
Image silhouette(const Scene& scene, const Piece& piece)
{
    glUseProgram(0);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glViewport(0, 0, scene.windowWidth, scene.windowHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(scene.cameraProjection.data());
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(scene.cameraView.data());
    glColor3f(1, 1, 1);
    drawObject(piece, 0);
    return readBackBuffer(scene.windowWidth, scene.windowHeight);
}

// The widest row of the silhouette above the point of the knight's axis
// 1.0 model units up: the head and the upper neck. Below it the neck flares
// into the turned plinth, which is as wide from every side.
int widestRowOfTheHead(const Image& image, const Scene& scene, const Piece& knight)
{
    const ViewMatrices m{scene.cameraProjection, scene.cameraView};
    const Vector3 axis = {knight.position.x, 1.0f * knight.scale, knight.position.z};
    const int below = static_cast<int>(std::floor(project(m, image.width, image.height, axis).y));
    int widest = 0;
    for (int y = 0; y < std::min(below, image.height); ++y) {
        int left = image.width;
        int right = -1;
        for (int x = 0; x < image.width; ++x)
            if (image.pixel(x, y)[0] > 127) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        widest = std::max(widest, right - left + 1);
    }
    return widest;
}

}  // namespace

// From its own player's side at 640 x 360, the recorder's fixed view, the
// knight nearest the camera on its player's left. Built facing the opponent,
// the horse showed its back or its face there and read as a post: measured on
// those models, the widest row of the head was 21 pixels for either colour
// (the neck and head about half a unit across). In profile the row spans
// crest to muzzle, and must be at least twice that.
TEST(ModelgenGLTest, KnightsShowTheirProfileToTheirOwnPlayer)
{
    constexpr int oldWidestRow = 21;
    constexpr float OLD_MEASURE_TILT = 40;  // the view's tilt when the old models were measured
    ASSERT_EQ(chdir(TOVARUNE_BINARY_DIR "/stage"), 0);
    Scene& scene = startWithScriptClosed();
    ASSERT_TRUE(prepareRecordingWindow(scene, 640, 360));
    struct Case {
        CameraView view;
        bool white;
        char file;
        int rank;
    };
    for (const Case& c : {Case{CameraView::WhiteSide, true, 'b', 1}, Case{CameraView::BlackSide, false, 'g', 8}}) {
        SCOPED_TRACE(c.white ? "white knight from White's side" : "black knight from Black's side");
        const Piece* knight = pieceOn(c.white ? scene.whitePieces : scene.blackPieces, c.file, c.rank);
        ASSERT_NE(knight, nullptr);
        applyCameraView(scene, c.view, OLD_MEASURE_TILT);
        const int widest = widestRowOfTheHead(silhouette(scene, *knight), scene, *knight);
        EXPECT_GE(widest, 2 * oldWidestRow);
    }
}

namespace {

// A working folder like the staged one whose frame shows the wood alone.
std::string folderWithPlainFrame(const std::string& script)
{
    const fs::path folder = makeTemporaryFolder("plain-frame");
    const fs::path stage = TOVARUNE_BINARY_DIR "/stage";
    for (const char* name : {"vertex.txt", "fragment.txt"})
        fs::create_symlink(stage / name, folder / name);
    fs::create_directory(folder / "models");
    for (const auto& entry : fs::directory_iterator(stage / "models"))
        if (entry.path().filename() != "frame.png")
            fs::create_symlink(entry.path(), folder / "models" / entry.path().filename());
    using namespace modelgen::tuning;
    const std::string failed = writePng(modelgen::frame_wood_texture(frame_texture_width, frame_texture_height),
                                        (folder / "models" / "frame.png").string());
    EXPECT_EQ(failed, "");
    std::ofstream(folder / "gameplan.txt", std::ios::binary) << script;
    return folder.string();
}

Image sideStill(const std::string& folder, const std::string& camera, int width, int height)
{
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const RecorderRun run = runRecorder({"--still", "0", "still.png", "--camera", camera, "--size", size}, folder);
    EXPECT_EQ(run.status, 0) << run.err;
    return decodePng(folder + "/still.png", width, height);
}

double luminance(const unsigned char* p) { return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]; }

// The share of a glyph's box its strokes cover, painted upright and large.
double inkShare(char glyph)
{
    const double unit = 100;
    Image image = modelgen::blank_image(static_cast<int>(modelgen::glyph_width * unit), static_cast<int>(1.3 * unit));
    modelgen::GlyphPlacement where;
    where.origin = {0, unit};
    where.right = {unit, 0};
    where.up = {0, -unit};
    modelgen::draw_glyph(image, glyph, where, {1, 1, 1});
    double ink = 0;
    for (std::size_t i = 0; i < image.rgb.size(); i += 3)
        ink += image.rgb[i] / 255.0;
    return ink / (image.width * image.height);
}


struct ScreenBox {
    double x0, y0, x1, y1;
    bool overlaps(const ScreenBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

template <typename Project, std::size_t N>
ScreenBox boxAround(const Project& onScreen, const std::array<Vector3, N>& corners)
{
    ScreenBox box{1e9, 1e9, -1e9, -1e9};
    for (const Vector3& c : corners) {
        const Pixel p = onScreen(c);
        box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
    }
    return box;
}

}  // namespace

// The start position from White's side at 1280 x 720, against the same still
// with the frame's wood alone: inside each label's glyph box on screen, the
// pixels that change are the glyph's. Its strokes cover a known share of the
// box (painted here large); on screen they are blurred and partly lost to
// texture filtering, so at least half that share of the box's pixels must
// change, by more than 8 of 255 in luminance (unchanged pixels are
// bit-identical). Labels that a piece of the start position may stand in
// front of on screen (a box around its foot and up to a king's height on the
// back ranks, a pawn's on the others) are left out: the far edge's files and
// ranks 1 to 3 and 7 to 8 at the sides. The near edge's eight files and
// ranks 4 to 6 on both sides remain.
TEST(ModelgenGLTest, CoordinatesShowInTheirRimCellsFromWhitesSide)
{
    constexpr int width = 1280;
    constexpr int height = 720;
    const std::string script = "e2 e4\n";
    const Image labelled = sideStill(makeReplayFolder(script), "white", width, height);
    const Image plain = sideStill(folderWithPlainFrame(script), "white", width, height);
    ASSERT_EQ(labelled.width, width);
    ASSERT_EQ(plain.width, width);

    const ViewMatrices view = *fixedViewMatrices(CameraView::WhiteSide, double(width) / height);
    const auto onScreen = [&](Vector3 world) { return project(view, width, height, world); };
    const auto world = [](modelgen::Vec2 p) { return Vector3{static_cast<float>(p.x), 0, static_cast<float>(-p.y)}; };

    std::vector<ScreenBox> pieces;
    const float foot = 0.9f;
    for (const int rank : {0, 1, 6, 7}) {
        // A king on the back ranks; pawns, half a king, on the others.
        const float tallest = (rank == 0 || rank == 7 ? 3.4f : 1.9f) * 1.2f;
        for (int file = 0; file < 8; ++file) {
            const float x = squareCoordinate(rank);
            const float z = squareCoordinate(file);
            std::array<Vector3, 8> corners{};
            for (int k = 0; k < 8; ++k)
                corners[k] = {x + (k & 1 ? foot : -foot), k & 4 ? tallest : 0.0f, z + (k & 2 ? foot : -foot)};
            pieces.push_back(boxAround(onScreen, corners));
        }
    }

    int checked = 0;
    for (const modelgen::RimLabel& label : modelgen::rim_labels()) {
        SCOPED_TRACE(std::string(1, label.glyph) + " at " + std::to_string(label.centre.x) + ", " +
                     std::to_string(label.centre.y));
        const std::array<Vector3, 4> corners = {world(modelgen::label_point(label, 0, -0.3)),
                                                world(modelgen::label_point(label, modelgen::glyph_width, -0.3)),
                                                world(modelgen::label_point(label, modelgen::glyph_width, 1.0)),
                                                world(modelgen::label_point(label, 0, 1.0))};
        const ScreenBox box = boxAround(onScreen, corners);
        if (std::any_of(pieces.begin(), pieces.end(), [&](const ScreenBox& p) { return p.overlaps(box); }))
            continue;
        double area = 0;
        for (int i = 0; i < 4; ++i) {
            const Pixel a = onScreen(corners[i]);
            const Pixel b = onScreen(corners[(i + 1) % 4]);
            area += (a.x * b.y - b.x * a.y) / 2;
        }
        int changed = 0;
        for (int y = std::max(0, int(box.y0)); y <= std::min(height - 1, int(box.y1)); ++y)
            for (int x = std::max(0, int(box.x0)); x <= std::min(width - 1, int(box.x1)); ++x)
                changed += std::abs(luminance(labelled.pixel(x, y)) - luminance(plain.pixel(x, y))) > 8;
        const double expected = inkShare(label.glyph) * std::abs(area);
        EXPECT_GE(changed, expected / 2) << "of " << std::abs(area) << " pixels in the glyph's box";
        ++checked;
    }
    EXPECT_EQ(checked, 14);
}

// From either player's side, the files along the near edge read upright:
// b, d, f and h have their tall stroke above the bowl, so within each one's
// glyph box on screen more pixels change in the upper half than in the
// lower. Turned the other way round, the tall stroke would hang below.
TEST(ModelgenGLTest, TheNearFilesReadUprightFromEitherSide)
{
    constexpr int width = 1280;
    constexpr int height = 720;
    const std::string script = "e2 e4\n";
    const auto world = [](modelgen::Vec2 p) { return Vector3{static_cast<float>(p.x), 0, static_cast<float>(-p.y)}; };
    struct Case {
        const char* camera;
        CameraView view;
        double nearEdge;  // model x of the near edge's side of the field
    };
    const Case cases[] = {{"white", CameraView::WhiteSide, -1}, {"black", CameraView::BlackSide, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.camera);
        const Image labelled = sideStill(makeReplayFolder(script), c.camera, width, height);
        const Image plain = sideStill(folderWithPlainFrame(script), c.camera, width, height);
        ASSERT_EQ(labelled.width, width);
        ASSERT_EQ(plain.width, width);
        const ViewMatrices view = *fixedViewMatrices(c.view, double(width) / height);
        const auto onScreen = [&](Vector3 p) { return project(view, width, height, p); };
        int checked = 0;
        for (const modelgen::RimLabel& label : modelgen::rim_labels()) {
            if (label.centre.x * c.nearEdge <= FIELD_HALF || std::string("bdfh").find(label.glyph) == std::string::npos)
                continue;
            SCOPED_TRACE(std::string(1, label.glyph));
            const std::array<Vector3, 4> corners = {world(modelgen::label_point(label, 0, -0.3)),
                                                    world(modelgen::label_point(label, modelgen::glyph_width, -0.3)),
                                                    world(modelgen::label_point(label, modelgen::glyph_width, 1.0)),
                                                    world(modelgen::label_point(label, 0, 1.0))};
            const ScreenBox box = boxAround(onScreen, corners);
            const double middle = (box.y0 + box.y1) / 2;
            int upper = 0, lower = 0;
            for (int y = std::max(0, int(box.y0)); y <= std::min(height - 1, int(box.y1)); ++y)
                for (int x = std::max(0, int(box.x0)); x <= std::min(width - 1, int(box.x1)); ++x)
                    if (std::abs(luminance(labelled.pixel(x, y)) - luminance(plain.pixel(x, y))) > 8)
                        ++(y < middle ? upper : lower);
            // Upright, about 1.2 to 1.6 times as many above; turned, the reverse.
            EXPECT_GT(upper * 10, lower * 11) << upper << " above, " << lower << " below";
            ++checked;
        }
        EXPECT_EQ(checked, 4);
    }
}
