#pragma once

#include <string>

#include "scene/build_board.h"
#include "scene/scene.h"

// The starting position with fake models, and a move script read from memory.
struct ReplayFixture {
    Scene scene;

    explicit ReplayFixture(const std::string& script);
    ~ReplayFixture();

    Piece* pieceOn(const char* square) const;  // the in-play piece standing there
    Piece* whitePiece(int index) const;
    Piece* blackPiece(int index) const;
    // Runs update ticks at a steady rate until the script has ended and
    // nothing moves or shrinks; returns the number of ticks (or maxTicks).
    int playToEnd(float framesPerSecond, int maxTicks = 1000000);
};

// Distinct fake model addresses for each file name the board loads.
Model* fakeModel(const char* path);
