/*
 * Loads a game's move script and optional record, builds its timeline at MOTION_RATE, and replays
 * the script one tick at a time through HeadlessReplay. It also compares pieces and whole scenes
 * bit for bit. Load and timeline problems are reported as gtest failures, not thrown, so callers
 * still get a value back.
 */
#include "tests/overlay/motion_replay.h"

#include <gtest/gtest.h>

#include <bit>
#include <iterator>

#include "replay/headless_replay.h"
#include "replay/replay_run.h"
#include "tools/game/game_input.h"

MotionGame motionGame(const std::string& path, int number, bool bare)
{
    const GameInputResult loaded = loadGameInput(path, number, MissingScript::Refused);
    if (!loaded.input) {
        ADD_FAILURE() << loaded.error;
        // The caller gets an empty script and timeline, and the test is already marked failed.
        return {};
    }
    MotionGame game{loaded.input->scriptText, loaded.input->record.value_or(GameRecord{}), {}};
    // When bare, no record is passed, so the timeline is built from the script alone; finished is
    // checked next so a timeline that was cut short fails the test.
    game.timeline = buildTimeline(game.script, MOTION_RATE, bare ? nullptr : &game.record, 1000000);
    EXPECT_TRUE(game.timeline.finished) << path;
    return game;
}

void playTickByTick(const MotionGame& game, const std::function<void(const Scene&, int64_t)>& visit)
{
    HeadlessReplay replay(game.script);
    // The bound is inclusive and tick 0 is visited before any advance; lengthTicks 3 gives visits
    // at ticks 0, 1, 2 and 3.
    for (int64_t tick = 0; tick <= game.timeline.lengthTicks; ++tick) {
        visit(replay.scene, tick);
        advanceReplay(replay.scene, MOTION_RATE, 1);
    }
}

DrawnPlacement drawnAs(const std::vector<DrawnPlacement>& placements, Piece* piece)
{
    // This falls back to the piece's own state; if several placements name the piece, the last one
    // wins.
    DrawnPlacement drawn{piece, piece->position, piece->scale, piece->inPlay};
    for (const DrawnPlacement& placement : placements)
        if (placement.piece == piece)
            drawn = placement;
    return drawn;
}

namespace {

bool sameBits(float a, float b)
{
    // Comparing bits rather than values makes -0 and +0 differ and lets identical NaNs match.
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

bool sameBits(const Vector3& a, const Vector3& b)
{
    return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}

}  // namespace

bool samePiece(const Piece& a, const Piece& b)
{
    return a.model == b.model && sameBits(a.position, b.position) && sameBits(a.scale, b.scale) && a.row == b.row &&
           a.column == b.column && sameBits(a.startPosition, b.startPosition) && sameBits(a.target, b.target) &&
           a.moving == b.moving && a.inPlay == b.inPlay && a.vanishing == b.vanishing &&
           a.promotionModel == b.promotionModel;
}

bool samePieces(const Scene& a, const Scene& b)
{
    // This walks both scenes by index until either runs out of pieces; it is true only when both
    // run out together and every pair matched.
    for (std::size_t i = 0;; ++i) {
        const Piece* pa = pieceNumbered(a, i);
        const Piece* pb = pieceNumbered(b, i);
        if (pa == nullptr || pb == nullptr)
            return pa == pb;
        if (!samePiece(*pa, *pb))
            return false;
    }
}
