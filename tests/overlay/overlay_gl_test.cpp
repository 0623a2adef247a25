#include <gtest/gtest.h>

#include <GL/glew.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/frame_capture.h"
#include "render/render_frame.h"
#include "scene/board_geometry.h"
#include "scene/camera_view.h"
#include "tests/overlay/overlay_gl_scene.h"
#include "tools/overlay/draw_board_annotations.h"
#include "tools/overlay/draw_caption.h"
#include "tools/overlay/draw_square_marks.h"
#include "tools/overlay/text_bitmap.h"

// What the tools draw over the viewer's frames, on the program's own frames in
// the staged folder. llvmpipe renders bit-identically, so a pixel that should
// be untouched must be exactly equal.

namespace {

const BoardSquare E1 = {4, 0}, E2 = {4, 1}, E4 = {4, 3};

Image frameWithMarks(const Scene& scene, const SquareHighlights& marks)
{
    renderFrame(scene);
    drawSquareMarks(scene, marks);
    return readBackBuffer(scene.windowWidth, scene.windowHeight);
}

Image frameWithCaption(const Scene& scene, CaptionFont& font, const Card& caption)
{
    renderFrame(scene);
    drawCaption(font, caption, scene.windowWidth, scene.windowHeight);
    return readBackBuffer(scene.windowWidth, scene.windowHeight);
}

// GL state the viewer's next frame reads without setting it first.
std::vector<double> glStateSnapshot()
{
    std::vector<double> state;
    for (GLenum cap : {GL_DEPTH_TEST, GL_BLEND, GL_LIGHTING, GL_STENCIL_TEST, GL_TEXTURE_2D, GL_CULL_FACE,
                       GL_POLYGON_OFFSET_FILL, GL_POLYGON_SMOOTH, GL_COLOR_MATERIAL, GL_LIGHT0})
        state.push_back(glIsEnabled(cap));
    for (GLenum value : {GL_MATRIX_MODE, GL_ACTIVE_TEXTURE, GL_CURRENT_PROGRAM, GL_BLEND_SRC, GL_BLEND_DST,
                         GL_DEPTH_FUNC, GL_DEPTH_WRITEMASK, GL_CULL_FACE_MODE, GL_SHADE_MODEL, GL_TEXTURE_BINDING_2D,
                         GL_UNPACK_ALIGNMENT, GL_STENCIL_FUNC, GL_STENCIL_REF, GL_STENCIL_PASS_DEPTH_PASS}) {
        GLint v = 0;
        glGetIntegerv(value, &v);
        state.push_back(v);
    }
    for (GLenum value : {GL_CURRENT_COLOR, GL_COLOR_WRITEMASK, GL_VIEWPORT, GL_PROJECTION_MATRIX, GL_MODELVIEW_MATRIX,
                         GL_POLYGON_OFFSET_FACTOR, GL_POLYGON_OFFSET_UNITS}) {
        GLfloat v[16] = {};
        glGetFloatv(value, v);
        state.insert(state.end(), v, v + 16);
    }
    return state;
}

}  // namespace

TEST(SquareMarksGLTest, LastMoveTintsItsTwoSquaresUnderThePieces)
{
    Scene& scene = startAfterKingsPawn();
    // Seen lower than by default, so the pieces stand in front of more of the squares.
    applyCameraView(scene, CameraView::WhiteSide, 40);
    Piece* pawn = pieceOn(scene, E4);
    ASSERT_NE(pawn, nullptr);
    ASSERT_EQ(pawn->position.x, squareCoordinate(E4.rank));
    ASSERT_EQ(pieceOn(scene, E2), nullptr);

    const Image plain = renderToImage(scene);
    const Image marked = frameWithMarks(scene, {{E2, E4}, std::nullopt});
    const ScreenPolygon e2 = squareOnScreen(scene, E2), e4 = squareOnScreen(scene, E4);

    // Not one pixel changes outside the two squares (a pixel's width of
    // slack for the edges' rasterisation).
    EXPECT_EQ(countPixels(marked, [&](int x, int y) {
                  return e2.inset(x, y) < -1 && e4.inset(x, y) < -1 && !same(plain, marked, x, y);
              }),
              0);

    // Inside them the board turns yellow-green, except where pieces stand in
    // front: the king on e1 hides half of e2, the pawn part of e4.
    struct Case {
        const char* name;
        const ScreenPolygon& quad;
        double share;
    };
    for (const Case& c : {Case{"e2", e2, 0.4}, Case{"e4", e4, 0.3}}) {
        const auto inside = [&](int x, int y) { return c.quad.inset(x, y) > 1; };
        const int area = countPixels(marked, inside);
        int changed = 0;
        double greenShift = 0, blueShift = 0;
        for (int y = 0; y < marked.height; ++y)
            for (int x = 0; x < marked.width; ++x)
                if (inside(x, y) && !same(plain, marked, x, y)) {
                    ++changed;
                    greenShift += marked.pixel(x, y)[1] - plain.pixel(x, y)[1];
                    blueShift += marked.pixel(x, y)[2] - plain.pixel(x, y)[2];
                }
        EXPECT_GT(area, 200) << c.name;
        EXPECT_GT(changed, c.share * area) << c.name << ": " << changed << " of " << area;
        EXPECT_GT(greenShift, blueShift + 20.0 * changed) << c.name;
    }

    // Pieces stand in front of the tint: where the pawn's body on e4 and the
    // king's on e1 cover a marked square on screen, their pixels are as they were.
    int covered = 0;
    for (BoardSquare standing : {E4, E1}) {
        const Piece* piece = pieceOn(scene, standing);
        ASSERT_NE(piece, nullptr);
        for (float height = 0.5f; height <= 3.0f; height += 0.25f) {
            const ScreenPoint p = project(scene, {piece->position.x, height, piece->position.z});
            const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
            if (e2.inset(x, y) < 3 && e4.inset(x, y) < 3)
                continue;
            ++covered;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    EXPECT_TRUE(same(plain, marked, x + dx, y + dy)) << "height " << height;
        }
    }
    EXPECT_GE(covered, 6);
    saveOnFailure(marked, "marks-e2-e4");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(SquareMarksGLTest, TheMirrorImageOfAPieceOnAMarkedSquareStaysUntinted)
{
    Scene& scene = startAfterKingsPawn();
    // Seen lower than by default, where more of the reflection shows.
    applyCameraView(scene, CameraView::WhiteSide, 40);
    Piece* pawn = pieceOn(scene, E4);
    ASSERT_NE(pawn, nullptr);
    // Where the pawn's reflection shows: pixels that change when the pawn
    // leaves, below its square on screen (nearer the viewer) and outside it.
    const Image with = renderToImage(scene);
    pawn->inPlay = false;
    const Image without = renderToImage(scene);
    pawn->inPlay = true;
    const ScreenPolygon e4 = squareOnScreen(scene, E4);
    const double base = project(scene, pawn->position).y;
    const auto reflection = [&](int x, int y) { return y > base && e4.inset(x, y) < -1 && !same(with, without, x, y); };
    ASSERT_GT(countPixels(with, reflection), 50);

    const Image marked = frameWithMarks(scene, {{E4}, std::nullopt});
    EXPECT_EQ(countPixels(marked, [&](int x, int y) { return reflection(x, y) && !same(with, marked, x, y); }), 0);
    EXPECT_GT(countPixels(marked, [&](int x, int y) { return e4.inset(x, y) > 1 && !same(with, marked, x, y); }), 100);
    saveOnFailure(marked, "marks-mirror");
}

TEST(SquareMarksGLTest, AKingInCheckIsTintedRedAndSquaresOffTheBoardAreLeftOut)
{
    Scene& scene = startAfterKingsPawn();
    const Image plain = renderToImage(scene);
    const ScreenPolygon e1 = squareOnScreen(scene, E1);
    const Image check = frameWithMarks(scene, {{}, E1});
    double redShift = 0, greenShift = 0;
    int changed = 0;
    for (int y = 0; y < check.height; ++y)
        for (int x = 0; x < check.width; ++x)
            if (!same(plain, check, x, y)) {
                EXPECT_GT(e1.inset(x, y), -1) << x << "," << y;
                ++changed;
                redShift += check.pixel(x, y)[0] - plain.pixel(x, y)[0];
                greenShift += check.pixel(x, y)[1] - plain.pixel(x, y)[1];
            }
    EXPECT_GT(changed, 200);
    EXPECT_GT(redShift, greenShift + 30.0 * changed);

    // A check on a square also in the last move shows as the check.
    const Image both = frameWithMarks(scene, {{E2, E1}, E1});
    const Image checkAndE2 = frameWithMarks(scene, {{E2}, E1});
    EXPECT_EQ(both.rgb, checkAndE2.rgb);

    const Image offBoard = frameWithMarks(scene, {{BoardSquare{8, 0}, BoardSquare{-1, 3}}, BoardSquare{0, 9}});
    EXPECT_EQ(offBoard.rgb, plain.rgb);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(CaptionGLTest, MoveCaptionIsCrispTextInADarkBandAtTheBottom)
{
    Scene& scene = startAfterKingsPawn();
    auto font = captionFont();
    ASSERT_NE(font, nullptr);
    const Card caption = {CardKind::Move, {"1. e4"}};
    const Image plain = renderToImage(scene);
    const Image captioned = frameWithCaption(scene, *font, caption);
    const CaptionLayout layout = layoutCaption(caption, scene.windowWidth, scene.windowHeight);
    const WindowRect band = layout.band;
    const auto inBand = [&](int x, int y) {
        return x >= band.x && x < band.x + band.width && y >= band.y && y < band.y + band.height;
    };
    EXPECT_EQ(countPixels(captioned, [&](int x, int y) { return !inBand(x, y) && !same(plain, captioned, x, y); }), 0);
    // The band darkens what lies under it where no text is.
    EXPECT_GT(countPixels(captioned, [&](int x, int y) {
                  return inBand(x, y) && x < 20 && brightness(captioned.pixel(x, y)) < brightness(plain.pixel(x, y));
              }),
              band.height * 15);

    // Drawn one texel to one pixel: every fully inked texel of the line is a
    // pixel of exactly the text's grey, where the layout puts it, and no
    // other pixel in the band is that bright.
    const TextBitmap text = rasteriseText(font->bold, caption.lines[0], layout.lines[0].pixelSize);
    const int left = (scene.windowWidth - text.width) / 2;
    const int top = layout.lines[0].baselineY - text.baseline;
    int solid = 0;
    for (int y = 0; y < text.height; ++y)
        for (int x = 0; x < text.width; ++x)
            if (text.at(x, y) == 255) {
                ++solid;
                const unsigned char* c = captioned.pixel(left + x, top + y);
                EXPECT_TRUE(c[0] == 245 && c[1] == 245 && c[2] == 245) << x << "," << y;
            }
    EXPECT_GT(solid, 100);
    const int bright = countPixels(captioned, [&](int x, int y) {
        return inBand(x, y) && captioned.pixel(x, y)[0] >= 245 && captioned.pixel(x, y)[1] >= 245;
    });
    EXPECT_LE(bright, solid + text.width);  // anti-aliased edges over bright board add a few
    saveOnFailure(captioned, "caption-move");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(CaptionGLTest, DifferentCaptionsDifferAndTheTitleSitsMidWindow)
{
    Scene& scene = startAfterKingsPawn();
    auto font = captionFont();
    ASSERT_NE(font, nullptr);
    const Image plain = renderToImage(scene);
    const Card captions[] = {
        {CardKind::Move, {"17. Rd8#"}},
        {CardKind::Move, {"16... Qe6"}},
        {CardKind::Title, {"Paul Morphy \xE2\x80\x93 Duke Karl / Count Isouard", "Paris", "1858.??.??"}},
        {CardKind::Result, {"1-0 \xC2\xB7 checkmate"}},
        {CardKind::Result, {"\xC2\xBD-\xC2\xBD \xC2\xB7 stalemate"}},
    };
    std::vector<Image> images;
    for (const Card& caption : captions) {
        images.push_back(frameWithCaption(scene, *font, caption));
        const Image& image = images.back();
        const WindowRect band = layoutCaption(caption, scene.windowWidth, scene.windowHeight).band;
        int textPixels = 0;
        for (int y = band.y; y < band.y + band.height; ++y)
            for (int x = 0; x < image.width; ++x)
                textPixels += brightness(image.pixel(x, y)) > 200 && brightness(plain.pixel(x, y)) <= 200;
        EXPECT_GT(textPixels, 150) << caption.lines[0];
        if (caption.kind == CardKind::Title) {
            EXPECT_NEAR(band.y + band.height / 2.0, scene.windowHeight / 2.0, 1.0);
        } else {
            EXPECT_EQ(band.y + band.height, scene.windowHeight) << "along the bottom, the board in view";
        }
        saveOnFailure(image, "caption-" + std::to_string(images.size()));
    }
    for (std::size_t i = 0; i < images.size(); ++i)
        for (std::size_t j = i + 1; j < images.size(); ++j)
            EXPECT_NE(images[i].rgb, images[j].rgb) << captions[i].lines[0] << " and " << captions[j].lines[0];
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Laid over the window's left part (the player's board beside its move
// list), a card leaves the rest of the window as the frame drew it and
// centres its text over that part.
TEST(CaptionGLTest, ACardOverTheLeftPartLeavesTheRestAlone)
{
    Scene& scene = startAfterKingsPawn();
    auto font = captionFont();
    ASSERT_NE(font, nullptr);
    const Image plain = renderToImage(scene);
    const int area = scene.windowWidth * 3 / 5;
    for (const Card& card : {Card{CardKind::Move, {"12. O-O-O"}}, Card{CardKind::Title, {"White \xE2\x80\x93 Black", "Casual game"}}}) {
        renderFrame(scene);
        drawCaptionOver(*font, card, area, scene.windowWidth, scene.windowHeight);
        const Image image = readBackBuffer(scene.windowWidth, scene.windowHeight);
        int changedRight = 0;
        int textLeft = 0;
        long textX = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const bool changed = std::memcmp(image.pixel(x, y), plain.pixel(x, y), 3) != 0;
                changedRight += x >= area && changed;
                if (x < area && brightness(image.pixel(x, y)) > 200 && brightness(plain.pixel(x, y)) <= 200) {
                    ++textLeft;
                    textX += x;
                }
            }
        EXPECT_EQ(changedRight, 0) << card.lines[0];
        ASSERT_GT(textLeft, 150) << card.lines[0];
        EXPECT_NEAR(static_cast<double>(textX) / textLeft, area / 2.0, area / 10.0) << "centred over its part";
    }
}

// Heights of the runs of text rows in the left `areaWidth` pixels, top to
// bottom: one a line of a card.
std::vector<int> inkedLineHeights(const Image& image, const Image& plain, int areaWidth)
{
    std::vector<int> heights;
    int run = 0;
    for (int y = 0; y < image.height; ++y) {
        bool inked = false;
        for (int x = 0; x < areaWidth && !inked; ++x)
            inked = brightness(image.pixel(x, y)) > 200 && brightness(plain.pixel(x, y)) <= 200;
        if (inked) {
            ++run;
        } else if (run > 0) {
            heights.push_back(run);
            run = 0;
        }
    }
    if (run > 0)
        heights.push_back(run);
    return heights;
}

// The players' line is the largest on a title card, also where it had to be
// set smaller to fit beside the player's move list. Every line has a capital
// and a descender, so its inked height follows its size.
TEST(CaptionGLTest, ThePlayersLineIsTheTallestOnATitleCard)
{
    Scene& scene = startAfterKingsPawn();
    auto font = captionFont();
    ASSERT_NE(font, nullptr);
    const Image plain = renderToImage(scene);
    const Card card = {CardKind::Title, {"Paul Morphy (2690) \u2013 Duke Karl of Brunswick and Count Isouard",
                                         "Paris Opera", "2 July 1858 \u00b7 3+2"}};
    for (const int area : {scene.windowWidth, scene.windowWidth * 3 / 4, scene.windowWidth * 3 / 5}) {
        renderFrame(scene);
        drawCaptionOver(*font, card, area, scene.windowWidth, scene.windowHeight);
        const Image image = readBackBuffer(scene.windowWidth, scene.windowHeight);
        const std::vector<int> heights = inkedLineHeights(image, plain, area);
        saveOnFailure(image, "title-" + std::to_string(area));
        ASSERT_EQ(heights.size(), 3u) << area << " " << ::testing::PrintToString(heights);
        EXPECT_GT(heights[0], heights[1]) << area;
        EXPECT_GT(heights[0], heights[2]) << area;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(CaptionGLTest, ACaptionShownForManyFramesIsRasterisedOnce)
{
    Scene& scene = startAfterKingsPawn();
    auto font = captionFont();
    ASSERT_NE(font, nullptr);
    const Card title = {CardKind::Title, {"White \xE2\x80\x93 Black", "Casual game", "2026.12.12"}};
    renderFrame(scene);
    for (int frame = 0; frame < 100; ++frame)
        drawCaption(*font, title, scene.windowWidth, scene.windowHeight);
    EXPECT_EQ(font->rasterisations, 3);
    drawCaption(*font, {CardKind::Move, {"1. e4"}}, scene.windowWidth, scene.windowHeight);
    EXPECT_EQ(font->rasterisations, 4);
    // A whole game's captions keep a bounded number of textures.
    for (int move = 1; move <= 150; ++move)
        drawCaption(*font, {CardKind::Move, {std::to_string(move) + ". Nf3"}}, scene.windowWidth,
                    scene.windowHeight);
    EXPECT_LE(font->textures.size(), CAPTION_TEXTURE_LIMIT);
    // After the limit, a recent caption is still held and an old one set again.
    const int before = font->rasterisations;
    drawCaption(*font, {CardKind::Move, {"150. Nf3"}}, scene.windowWidth, scene.windowHeight);
    EXPECT_EQ(font->rasterisations, before);
    drawCaption(*font, title, scene.windowWidth, scene.windowHeight);
    EXPECT_EQ(font->rasterisations, before + 3);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(OverlayGLTest, TheNextFrameDrawsAsIfNothingWereDrawnOverTheLast)
{
    Scene& scene = startAfterKingsPawn();
    auto font = captionFont();
    ASSERT_NE(font, nullptr);
    renderFrame(scene);
    const Image untouched = renderToImage(scene);
    const std::vector<double> frameEnd = glStateSnapshot();

    const std::function<void()> overlays[] = {
        [&] { drawCaption(*font, {CardKind::Move, {"1. e4"}}, scene.windowWidth, scene.windowHeight); },
        [&] { drawCaption(*font, {CardKind::Result, {"0-1", "checkmate"}}, scene.windowWidth, scene.windowHeight); },
        [&] { drawSquareMarks(scene, {{E2, E4}, E1}); },
        [&] { drawBoardAnnotations(scene, {{{MarkColor::Red, E1}}, {{MarkColor::Green, E2, E4}, {MarkColor::Blue, {6, 0}, {5, 2}}}}); },
        [&] {
            drawSquareMarks(scene, {{E2, E4}, std::nullopt});
            drawCaption(*font, {CardKind::Title, {"White \xE2\x80\x93 Black"}}, scene.windowWidth,
                        scene.windowHeight);
        },
    };
    int index = 0;
    for (const auto& overlay : overlays) {
        renderFrame(scene);
        overlay();
        EXPECT_EQ(glStateSnapshot(), frameEnd) << "overlay " << index;
        const Image next = renderToImage(scene);
        EXPECT_EQ(next.rgb, untouched.rgb) << "overlay " << index;
        saveOnFailure(next, "after-overlay-" + std::to_string(index));
        ++index;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
