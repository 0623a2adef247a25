#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "image/image.h"
#include "scene/board_geometry.h"
#include "scene/scene.h"
#include "tools/overlay/draw_caption.h"

// The program's own frames, from the staged folder, and what the tests of
// what the tools draw over them measure on screen.

// "e2 e4" as the whole game.
inline const std::string KINGS_PAWN_SCRIPT = "e2 e4\n";

// Started in the staged folder with KINGS_PAWN_SCRIPT, played until the pawn
// stands on e4, seen from White's side; the frames after the first.
Scene& startAfterKingsPawn();

// The piece in play on `square`, or none.
Piece* pieceOn(const Scene& scene, BoardSquare square);

struct ScreenPoint {
    double x, y;  // pixels from the top-left corner
};

ScreenPoint project(const Scene& scene, Vector3 world);

// A convex outline on screen.
struct ScreenPolygon {
    std::vector<ScreenPoint> corners;

    // Distance of a pixel's centre inside every edge; negative outside.
    double inset(int x, int y) const;
};

// A square's outline on screen.
ScreenPolygon squareOnScreen(const Scene& scene, BoardSquare square);

// Whether pixel (x, y) has the same colour in both images.
bool same(const Image& a, const Image& b, int x, int y);

int countPixels(const Image& image, const std::function<bool(int, int)>& where);

double brightness(const unsigned char* c);

// Keeps `image` under test-tmp/ for a look when the test has failed.
void saveOnFailure(const Image& image, const std::string& name);

// The captions' font; the test fails, saying what to install, without it.
std::unique_ptr<CaptionFont> captionFont();
