// The coordinates' stroke font and its painting into an image.
#include "tools/modelgen/draw_glyph.h"
#include "tools/modelgen/stroke_font.h"
#include "tools/modelgen/texture_pixels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using modelgen::GlyphPlacement;
using modelgen::Vec2;

namespace {

const std::string coordinates = "abcdefgh12345678";
constexpr double unit = 50.0;  // pixels per glyph unit

// Upright: baseline on row 70, glyph y up the image, room for g's tail.
GlyphPlacement upright()
{
    GlyphPlacement where;
    where.origin = {10.0, 70.0};
    where.right = {unit, 0.0};
    where.up = {0.0, -unit};
    return where;
}

Image drawn(char c, const GlyphPlacement& where)
{
    Image image = modelgen::blank_image(100, 100);
    modelgen::draw_glyph(image, c, where, {1.0, 1.0, 1.0});
    return image;
}

// The pixel under glyph point (gx, gy).
int brightness(const Image& image, const GlyphPlacement& where, double gx, double gy)
{
    const int x = static_cast<int>(where.origin.x + where.right.x * gx + where.up.x * gy);
    const int y = static_cast<int>(where.origin.y + where.right.y * gx + where.up.y * gy);
    return image.pixel(x, y)[1];
}

}  // namespace

TEST(ModelgenStrokeFont, HoldsTheCoordinatesInsideTheGlyphBoxAndNothingElse)
{
    for (const char c : coordinates) {
        SCOPED_TRACE(std::string(1, c));
        const modelgen::Glyph* glyph = modelgen::stroke_glyph(c);
        ASSERT_NE(glyph, nullptr);
        ASSERT_FALSE(glyph->empty());
        for (const modelgen::Stroke& stroke : *glyph) {
            EXPECT_GE(stroke.size(), 2u);
            for (const Vec2 p : stroke) {
                EXPECT_GE(p.x, 0.0);
                EXPECT_LE(p.x, modelgen::glyph_width);
                EXPECT_GE(p.y, -0.3);
                EXPECT_LE(p.y, 1.0);
            }
        }
    }
    for (const char c : std::string("i9 0A\n"))
        EXPECT_EQ(modelgen::stroke_glyph(c), nullptr) << int(c);
}

// Points on a stroke are inked, points well away from every stroke are not;
// the pairs tell mirror images (b and d, 6 and 9-like turns) apart.
TEST(ModelgenDrawGlyph, InksTheStrokesAndLeavesTheRest)
{
    struct Case {
        char c;
        Vec2 inked;
        Vec2 blank;
    };
    const Case cases[] = {
        {'a', {0.58, 0.3}, {0.06, 0.9}}, {'b', {0.06, 0.9}, {0.58, 0.9}}, {'c', {0.06, 0.31}, {0.6, 0.31}},
        {'d', {0.58, 0.9}, {0.06, 0.9}}, {'e', {0.3, 0.31}, {0.32, 0.9}}, {'f', {0.22, 0.3}, {0.5, 0.2}},
        {'g', {0.32, -0.3}, {0.06, 0.9}}, {'h', {0.06, 0.9}, {0.32, 0.1}}, {'1', {0.36, 0.5}, {0.06, 0.5}},
        {'2', {0.32, 0.0}, {0.06, 0.3}},  {'3', {0.55, 0.26}, {0.06, 0.5}}, {'4', {0.3, 0.3}, {0.06, 0.9}},
        {'5', {0.12, 1.0}, {0.56, 0.75}}, {'6', {0.05, 0.3}, {0.6, 0.75}}, {'7', {0.3, 1.0}, {0.06, 0.2}},
        {'8', {0.32, 0.54}, {0.06, 0.54}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.c));
        const Image image = drawn(c.c, upright());
        EXPECT_GT(brightness(image, upright(), c.inked.x, c.inked.y), 200);
        EXPECT_EQ(brightness(image, upright(), c.blank.x, c.blank.y), 0);
    }
}

TEST(ModelgenDrawGlyph, EveryCoordinateLooksDifferent)
{
    // Each drawn once: a glyph takes tens of milliseconds and there are 120 pairs.
    std::vector<Image> images;
    for (const char c : coordinates)
        images.push_back(drawn(c, upright()));
    for (std::size_t i = 0; i < coordinates.size(); ++i)
        for (std::size_t j = i + 1; j < coordinates.size(); ++j)
            EXPECT_NE(images[i].rgb, images[j].rgb) << coordinates[i] << " and " << coordinates[j];
}

// Turned a quarter, the stem of b still lies where its own axes put it.
TEST(ModelgenDrawGlyph, FollowsATurnedPlacement)
{
    GlyphPlacement turned;
    turned.origin = {70.0, 80.0};
    turned.right = {0.0, -unit};
    turned.up = {-unit, 0.0};
    const Image image = drawn('b', turned);
    EXPECT_GT(brightness(image, turned, 0.06, 0.9), 200);
    EXPECT_EQ(brightness(image, turned, 0.58, 0.9), 0);
    EXPECT_NE(image.rgb, drawn('b', upright()).rgb);
}

// Blending keeps what lies under partly covered pixels and the ink's colour.
TEST(ModelgenDrawGlyph, BlendsInkOverTheImage)
{
    Image image = modelgen::blank_image(100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            modelgen::set_pixel(image, x, y, {0.0, 0.0, 1.0});
    modelgen::draw_glyph(image, '1', upright(), {1.0, 0.0, 0.0});
    const unsigned char* stem = image.pixel(static_cast<int>(10 + 0.36 * unit), static_cast<int>(70 - 0.5 * unit));
    EXPECT_EQ(stem[0], 255);
    EXPECT_EQ(stem[2], 0);
    const unsigned char* away = image.pixel(90, 10);
    EXPECT_EQ(away[0], 0);
    EXPECT_EQ(away[2], 255);
}

// A glyph reaching past the image's edges is cut there; one the font does
// not hold, or a placement with no area, draws nothing.
TEST(ModelgenDrawGlyph, StaysInsideTheImageAndSkipsWhatItCannotDraw)
{
    // The stem of a 1 four times the image's height, running through it.
    GlyphPlacement huge = upright();
    huge.origin = {-22.0, 150.0};
    huge.right = {200.0, 0.0};
    huge.up = {0.0, -200.0};
    const Image cut = drawn('1', huge);
    EXPECT_EQ(cut.pixel(50, 1)[1], 255);
    EXPECT_EQ(cut.pixel(50, 98)[1], 255);
    EXPECT_EQ(cut.pixel(5, 50)[1], 0);

    const Image blank = modelgen::blank_image(100, 100);
    EXPECT_EQ(drawn('9', upright()).rgb, blank.rgb);
    GlyphPlacement flat = upright();
    flat.up = flat.right;
    EXPECT_EQ(drawn('a', flat).rgb, blank.rgb);
}
