#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/presentation/game_record.h"
#include "tools/presentation/game_timeline.h"
#include "scene/scene.h"
#include "tools/overlay/drawn_motion.h"

// A game played tick by tick through the real update, for the tests of what
// the tools draw of its moves.

struct MotionGame {
    std::string script;
    GameRecord record;
    GameTimeline timeline;
};

inline constexpr float MOTION_RATE = 60;

// Game `number` of a PGN file under tests/ or data/, or its bare move script
// (no record: each entry a move of its own) when `bare`.
MotionGame motionGame(const std::string& path, int number, bool bare = false);

// Calls `visit` with the scene after each tick from 0 to the end.
void playTickByTick(const MotionGame& game, const std::function<void(const Scene&, int64_t)>& visit);

// Where and how a frame draws `piece`: its drawn placement, else its state.
DrawnPlacement drawnAs(const std::vector<DrawnPlacement>& placements, Piece* piece);

// Every field, bit for bit.
bool samePiece(const Piece& a, const Piece& b);
bool samePieces(const Scene& a, const Scene& b);
