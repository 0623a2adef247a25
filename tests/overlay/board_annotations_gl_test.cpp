#include <gtest/gtest.h>

#include <GL/glew.h>

#include <array>
#include <string>
#include <vector>

#include "app/frame_capture.h"
#include "render/render_frame.h"
#include "tools/presentation/board_annotations.h"
#include "tools/presentation/game_timeline.h"
#include "scene/board_geometry.h"
#include "tests/overlay/overlay_gl_scene.h"
#include "tools/overlay/arrow_shape.h"
#include "tools/overlay/draw_board_annotations.h"
#include "tools/overlay/overlaid_frame.h"
#include "tools/overlay/square_marks.h"

// A study's arrows and squares over the program's own frames, from the
// staged folder. llvmpipe renders bit-identically, so a pixel that should be
// untouched must be exactly equal.

namespace {

const BoardSquare D2 = {3, 1}, D4 = {3, 3}, E2 = {4, 1}, E4 = {4, 3};
const float S = static_cast<float>(SQUARE_SIZE);

// The board-top rectangle from one square's centre to another's in the same
// file, `halfWidth` either side of the file's centre line, on screen.
ScreenPolygon bandOnScreen(const Scene& scene, BoardSquare from, BoardSquare to, float halfWidth)
{
    const float x0 = squareCoordinate(from.rank), x1 = squareCoordinate(to.rank), z = squareCoordinate(from.file);
    return {{project(scene, {x0, 0, z - halfWidth}), project(scene, {x1, 0, z - halfWidth}),
             project(scene, {x1, 0, z + halfWidth}), project(scene, {x0, 0, z + halfWidth})}};
}

// The head of the arrow from one square to another, as one triangle on screen.
ScreenPolygon headOnScreen(const Scene& scene, BoardSquare from, BoardSquare to)
{
    const std::vector<BoardTriangle> head = arrowHeadTriangles(from, to);
    const BoardPoint tip = head.back()[2], left = head.front()[0], right = head.back()[0];
    ScreenPolygon outline;
    for (const BoardPoint& p : {left, right, tip})
        outline.corners.push_back(project(scene, {p.x, 0, p.z}));
    return outline;
}

// Summed change of each channel over the pixels that changed.
std::array<double, 3> shift(const Image& before, const Image& after)
{
    std::array<double, 3> sum = {};
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x)
            for (int c = 0; c < 3; ++c)
                sum[c] += after.pixel(x, y)[c] - before.pixel(x, y)[c];
    return sum;
}

Image frameWith(const Scene& scene, const BoardAnnotations& annotations)
{
    renderFrame(scene);
    drawBoardAnnotations(scene, annotations);
    return readBackBuffer(scene.windowWidth, scene.windowHeight);
}

// Pixels of a piece's body on screen, sampled up its axis, that lie inside
// an outline: where the piece stands in front of what is drawn there.
std::vector<ScreenPoint> bodyInside(const Scene& scene, const Piece& piece, const ScreenPolygon& outline)
{
    std::vector<ScreenPoint> points;
    for (float height = 0.4f; height <= 1.6f; height += 0.1f) {
        const ScreenPoint p = project(scene, {piece.position.x, height, piece.position.z});
        if (outline.inset(static_cast<int>(p.x), static_cast<int>(p.y)) > 3)
            points.push_back(p);
    }
    return points;
}

}  // namespace

// An arrow from e2 to e4 changes only the board top between the two squares'
// centres, never more than half a square wide: with the band on the board
// top, nothing of it can appear in the mirror images below the board top.
TEST(BoardAnnotationsGLTest, AnArrowChangesOnlyItsBandOnTheBoard)
{
    Scene& scene = startAfterKingsPawn();
    ASSERT_NE(pieceOn(scene, E4), nullptr);
    const Image plain = renderToImage(scene);
    const Image arrow = frameWith(scene, {{}, {{MarkColor::Green, E2, E4}}});
    const ScreenPolygon band = bandOnScreen(scene, E2, E4, S / 4);
    const int outside = countPixels(arrow, [&](int x, int y) { return band.inset(x, y) < -1.5 && !same(plain, arrow, x, y); });
    EXPECT_EQ(outside, 0);
    const int bandArea = countPixels(arrow, [&](int x, int y) { return band.inset(x, y) > 0; });
    const int changed = countPixels(arrow, [&](int x, int y) { return !same(plain, arrow, x, y); });
    EXPECT_GT(bandArea, 1000);
    // The shaft and head fill about a third of the band; the pawn on e4 hides a little.
    EXPECT_GT(changed, bandArea / 4) << changed << " of " << bandArea;
    EXPECT_LT(changed, bandArea / 2) << changed << " of " << bandArea;
    // A narrow shaft: the middle of the band's sides, off the shaft, is untouched.
    const ScreenPoint left = project(scene, {squareCoordinate(2), 0, squareCoordinate(4) - 0.2f * S});
    const ScreenPoint middle = project(scene, {squareCoordinate(2), 0, squareCoordinate(4)});
    EXPECT_TRUE(same(plain, arrow, static_cast<int>(left.x), static_cast<int>(left.y)));
    EXPECT_FALSE(same(plain, arrow, static_cast<int>(middle.x), static_cast<int>(middle.y)));
    const std::array<double, 3> change = shift(plain, arrow);
    EXPECT_GT(change[1] - change[0], 20.0 * changed) << "green over the board";
    EXPECT_GT(change[1] - change[2], 20.0 * changed) << "green over the board";
    saveOnFailure(arrow, "arrow-e2-e4");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The pawn on e4 hides the part of the board where an arrow to it ends, yet
// every pixel of the head changes, over the pawn as over the board; the
// pawn's body outside the head and its mirror image stay as drawn.
TEST(BoardAnnotationsGLTest, AnArrowsHeadShowsOverThePieceItPointsAt)
{
    Scene& scene = startAfterKingsPawn();
    const Piece* e4Pawn = pieceOn(scene, E4);
    ASSERT_NE(e4Pawn, nullptr);
    const Image plain = renderToImage(scene);
    struct Case {
        const char* name;
        BoardSquare from;
    };
    const Case cases[] = {{"from e2", E2}, {"from c2", {2, 1}}, {"from g2", {6, 1}}, {"from e6", {4, 5}}};
    for (const Case& c : cases) {
        const Image arrow = frameWith(scene, {{}, {{MarkColor::Blue, c.from, E4}}});
        const ScreenPolygon head = headOnScreen(scene, c.from, E4);
        const int area = countPixels(arrow, [&](int x, int y) { return head.inset(x, y) > 1; });
        const int changed = countPixels(arrow, [&](int x, int y) { return head.inset(x, y) > 1 && !same(plain, arrow, x, y); });
        EXPECT_GT(area, 100) << c.name;
        EXPECT_EQ(changed, area) << c.name;
        saveOnFailure(arrow, std::string("head-") + c.name);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The d2 pawn stands on the arrow's start: the pixels of its body in front of
// the shaft are as the frame drew them.
TEST(BoardAnnotationsGLTest, PiecesStandInFrontOfArrowsAndSquares)
{
    Scene& scene = startAfterKingsPawn();
    const Piece* d2Pawn = pieceOn(scene, D2);
    const Piece* e4Pawn = pieceOn(scene, E4);
    ASSERT_NE(d2Pawn, nullptr);
    ASSERT_NE(e4Pawn, nullptr);
    const Image plain = renderToImage(scene);

    struct Case {
        const char* name;
        BoardAnnotations annotations;
        const Piece* piece;
        ScreenPolygon under;
    };
    const Case cases[] = {
        {"arrow d2-d4", {{}, {{MarkColor::Red, D2, D4}}}, d2Pawn, bandOnScreen(scene, D2, D4, 0.08f * S)},
        {"square e4", {{{MarkColor::Blue, E4}}, {}}, e4Pawn, squareOnScreen(scene, E4)},
    };
    for (const Case& c : cases) {
        const Image marked = frameWith(scene, c.annotations);
        const std::vector<ScreenPoint> body = bodyInside(scene, *c.piece, c.under);
        EXPECT_GE(body.size(), 3u) << c.name;
        for (const ScreenPoint& p : body)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    EXPECT_TRUE(same(plain, marked, static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy)) << c.name;
        // Yet the mark is drawn where no piece stands in front of it.
        EXPECT_GT(countPixels(marked, [&](int x, int y) { return c.under.inset(x, y) > 1 && !same(plain, marked, x, y); }),
                  200)
            << c.name;
        saveOnFailure(marked, std::string("covered-") + c.name);
    }
}

// A red square mark tints its own square and nothing else, redder.
TEST(BoardAnnotationsGLTest, ASquareMarkTintsOnlyItsSquare)
{
    Scene& scene = startAfterKingsPawn();
    const Image plain = renderToImage(scene);
    const Image marked = frameWith(scene, {{{MarkColor::Red, D4}}, {}});
    const ScreenPolygon d4 = squareOnScreen(scene, D4);
    EXPECT_EQ(countPixels(marked, [&](int x, int y) { return d4.inset(x, y) < -1 && !same(plain, marked, x, y); }), 0);
    const int area = countPixels(marked, [&](int x, int y) { return d4.inset(x, y) > 1; });
    const int changed = countPixels(marked, [&](int x, int y) { return d4.inset(x, y) > 1 && !same(plain, marked, x, y); });
    EXPECT_GT(area, 500);
    EXPECT_GT(changed, area * 9 / 10) << "no piece stands on d4";
    const std::array<double, 3> change = shift(plain, marked);
    EXPECT_GT(change[0] - change[1], 30.0 * changed);
    EXPECT_GT(change[0] - change[2], 30.0 * changed);

    // Marks off the board and an arrow to its own square draw nothing.
    const Image nothing = frameWith(scene, {{{MarkColor::Red, {8, 0}}, {MarkColor::Green, {-1, 3}}},
                                            {{MarkColor::Green, E2, {4, 8}}, {MarkColor::Blue, D4, D4}}});
    EXPECT_EQ(nothing.rgb, plain.rgb);
    saveOnFailure(marked, "square-d4");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The frame the tools draw shows the move's marks when asked, after the
// last-move tint, and the next frame draws as if nothing had been drawn.
TEST(BoardAnnotationsGLTest, TheOverlaidFrameDrawsTheMovesMarksWhenAsked)
{
    Scene& scene = startAfterKingsPawn();
    GameRecord record;
    GameMove e4;
    e4.san = "e4";
    e4.from = E2;
    e4.to = E4;
    e4.arrows = {{MarkColor::Green, E2, E4}, {MarkColor::Yellow, D2, D4}};
    e4.squares = {{MarkColor::Red, D4}};
    record.moves = {e4};
    const GameTimeline timeline = buildTimeline(KINGS_PAWN_SCRIPT, 60, &record, 60 * 20);
    ASSERT_TRUE(timeline.finished);
    const int64_t atRest = timeline.lengthTicks;
    const BoardAnnotations shown = annotationsAtTick(timeline, atRest);
    ASSERT_EQ(shown.arrows.size(), 2u);

    const Image plain = renderToImage(scene);
    OverlayLook look;
    look.frameRate = true;  // the frame as renderFrame draws it
    look.timeline = &timeline;
    look.record = &record;
    drawOverlaidFrame(scene, look, atRest, false);
    EXPECT_EQ(readBackBuffer(scene.windowWidth, scene.windowHeight).rgb, plain.rgb) << "off unless asked";

    look.arrows = true;
    drawOverlaidFrame(scene, look, atRest, false);
    const Image overlaid = readBackBuffer(scene.windowWidth, scene.windowHeight);
    EXPECT_EQ(overlaid.rgb, frameWith(scene, shown).rgb);
    EXPECT_NE(overlaid.rgb, plain.rgb);
    EXPECT_EQ(renderToImage(scene).rgb, plain.rgb) << "the next frame";
    saveOnFailure(overlaid, "overlaid-arrows");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
