#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "tools/presentation/game_timeline.h"
#include "scene/scene.h"

// Where the tools draw a piece for one frame when the replay's straight
// slide is not how a chess player sees the move: a knight, and a castling
// rook, lift over what stands between; in en passant the taken pawn stays on
// its own square, shrinking as its taker comes, and is gone when the taker
// arrives. Decided from the scene's state at a tick and the timeline alone, so
// every frame can be drawn on its own (after a seek, in a part of a
// recording). No GL.

struct DrawnPlacement {
    Piece* piece = nullptr;
    Vector3 position;
    float scale = 0;
    bool shown = true;  // drawn at all (what inPlay says to the frame)
};

// How high a lifted piece is drawn above its slide, `fraction` of the way
// along a move `squares` long on its longer side: it rises along a sine,
// clears `clearance` once its centre has left its own square, carries level
// and comes down into its destination alike; zero at both ends.
float liftHeight(float fraction, float clearance, int squares);

// The pieces drawn elsewhere than the scene holds them after `tick` update
// ticks, the scene being the replay that the timeline times.
std::vector<DrawnPlacement> drawnMotion(const Scene& scene, const GameTimeline& timeline, int64_t tick);

// Each piece changed and its state before, to be put back after the frame.
using SavedPieces = std::vector<std::pair<Piece*, Piece>>;

SavedPieces applyDrawnMotion(const std::vector<DrawnPlacement>& placements);

// Puts back every field of every piece changed, as it was found.
void restoreDrawnMotion(const SavedPieces& saved);
