#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/presentation/game_display.h"
#include "replay/headless_replay.h"
#include "replay/replay_run.h"
#include "scene/board_geometry.h"
#include "scene/build_board.h"
#include "tests/overlay/motion_replay.h"
#include "tools/overlay/drawn_motion.h"

// What the tools draw of a knight's jump, castling and en passant, on games
// played tick by tick through the real update. motion_games.pgn holds both
// castlings for both sides and en passant taken by either colour.

namespace {

const std::string MOTION_GAMES = TOVARUNE_SOURCE_DIR "/tests/overlay/motion_games.pgn";
const std::string SAMPLE_GAME = TOVARUNE_SOURCE_DIR "/data/sample.pgn";

struct GameCase {
    std::string path;
    int number;
    bool bare;
};

const GameCase ALL_GAMES[] = {
    {MOTION_GAMES, 1, false}, {MOTION_GAMES, 2, false}, {SAMPLE_GAME, 1, false}, {SAMPLE_GAME, 1, true}};

bool isKnightModel(const Model* model)
{
    const std::optional<std::string> path = standInModelPath(model);
    return path && path->find("knight") != std::string::npos;
}

Vector3 centreOf(BoardSquare square)
{
    return {squareCoordinate(square.rank), 0, squareCoordinate(square.file)};
}

bool overSquare(const Vector3& at, BoardSquare square)
{
    const Vector3 centre = centreOf(square);
    return std::abs(at.x - centre.x) < SQUARE_HALF && std::abs(at.z - centre.z) < SQUARE_HALF;
}

// Calls `visit` with each move of the motion games that `picked` says is of
// its kind; returns how many there were.
int forEachMotionMove(bool (*picked)(const GameMove&),
                      const std::function<void(const MotionGame&, const TimelineMove&)>& visit)
{
    int count = 0;
    for (int number : {1, 2}) {
        const MotionGame game = motionGame(MOTION_GAMES, number);
        for (const TimelineMove& move : game.timeline.moves)
            if (picked(move.move)) {
                ++count;
                SCOPED_TRACE(moveCaption(move.move));
                visit(game, move);
            }
    }
    return count;
}

}  // namespace

TEST(DrawnMotion, LiftRisesAlongASineToItsClearanceAndComesDownAlike)
{
    struct Case {
        float fraction;
        int squares;
        float height;
    };
    const Case cases[] = {
        {0, 2, 0},       {1, 2, 0},          {-0.5f, 2, 0},       {1.5f, 2, 0},
        {0.25f, 2, 2},   {0.5f, 2, 2},       {0.75f, 2, 2},       {0.125f, 2, 2 * 0.3826834f / 0.7071068f},
        {0.5f, 1, 2},    {0.25f, 1, 2 * 0.7071068f}, {1.0f / 6, 3, 2}, {1.0f / 12, 3, 2 * 0.2588190f / 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(liftHeight(c.fraction, 2, c.squares), c.height, 1e-5) << c.fraction << " " << c.squares;
}

// Over its entry a knight's drawn height rises from zero, clears a pawn and
// comes back to zero on arrival; it is drawn nowhere else but higher.
TEST(DrawnMotion, AKnightArcsOverThePawnsAndLandsOnItsSquare)
{
    for (const GameCase& c : ALL_GAMES) {
        const MotionGame game = motionGame(c.path, c.number, c.bare);
        std::map<std::size_t, std::vector<float>> heights;  // knight entry -> drawn height at each tick of it
        playTickByTick(game, [&](const Scene& scene, int64_t tick) {
            const std::vector<DrawnPlacement> placements = drawnMotion(scene, game.timeline, tick);
            for (std::size_t e = 0; e < game.timeline.entries.size(); ++e) {
                const EntryTiming& entry = game.timeline.entries[e];
                Piece* piece = pieceNumbered(scene, entry.piece);
                if (tick < entry.readTick || tick > entry.stopTick || !isKnightModel(piece->model))
                    continue;
                const DrawnPlacement drawn = drawnAs(placements, piece);
                EXPECT_EQ(drawn.position.x, piece->position.x);
                EXPECT_EQ(drawn.position.z, piece->position.z);
                heights[e].push_back(drawn.position.y - piece->position.y);
            }
        });
        ASSERT_FALSE(heights.empty()) << c.path << " " << c.number;
        for (const auto& [entry, rise] : heights) {
            SCOPED_TRACE(c.path + " entry " + std::to_string(entry) + (c.bare ? " bare" : ""));
            ASSERT_GT(rise.size(), 2u);
            EXPECT_EQ(rise.front(), 0);
            EXPECT_EQ(rise.back(), 0);
            const auto top = std::max_element(rise.begin(), rise.end());
            EXPECT_GE(*top, PAWN_HEIGHT - 1e-4);
            EXPECT_TRUE(std::is_sorted(rise.begin(), top + 1));
            EXPECT_TRUE(std::is_sorted(top, rise.end(), std::greater<>()));
            EXPECT_TRUE(std::all_of(rise.begin() + 1, rise.end() - 1, [](float h) { return h > 0; }));
        }
    }
}

// Wherever the rook's centre is over the king's square, it is drawn above
// the king's height; and it does pass over it.
TEST(DrawnMotion, TheCastlingRookArcsOverTheKing)
{
    const int castlings = forEachMotionMove(isCastling, [](const MotionGame& game, const TimelineMove& move) {
        const EntryTiming& rook = game.timeline.entries[move.firstEntry + 1];
        int overKing = 0;
        playTickByTick(game, [&](const Scene& scene, int64_t tick) {
            if (tick < rook.readTick || tick > rook.stopTick)
                return;
            const DrawnPlacement drawn =
                drawnAs(drawnMotion(scene, game.timeline, tick), pieceNumbered(scene, rook.piece));
            if (!overSquare(drawn.position, move.move.to))
                return;
            ++overKing;
            EXPECT_GE(drawn.position.y, TALLEST_PIECE - 1e-4) << tick;
        });
        EXPECT_GT(overKing, 0);
    });
    EXPECT_EQ(castlings, 4);
}

// The taken pawn stays whole on its own square until its taker arrives,
// then shrinks there and is gone; never drawn on the square it skipped.
TEST(DrawnMotion, EnPassantTakesThePawnWhereItStands)
{
    const int captures = forEachMotionMove(isEnPassant, [](const MotionGame& game, const TimelineMove& move) {
        const EntryTiming& step = game.timeline.entries[move.firstEntry];
        const EntryTiming& capture = game.timeline.entries[move.firstEntry + 1];
        ASSERT_EQ(step.to, move.move.to);
        const std::size_t index = static_cast<std::size_t>(&move - game.timeline.moves.data());
        const int64_t rest = moveSettledTick(game.timeline, index);
        float lastScale = PIECE_SCALE;
        int64_t goneAt = -1;
        playTickByTick(game, [&](const Scene& scene, int64_t tick) {
            if (tick < step.readTick || tick > rest)
                return;
            const std::vector<DrawnPlacement> placements = drawnMotion(scene, game.timeline, tick);
            const DrawnPlacement taken = drawnAs(placements, pieceNumbered(scene, step.piece));
            if (!taken.shown) {
                if (goneAt < 0)
                    goneAt = tick;
                return;
            }
            EXPECT_LT(goneAt, 0) << "drawn again after it went, tick " << tick;
            EXPECT_FALSE(overSquare(taken.position, step.to)) << tick;
            EXPECT_TRUE(overSquare(taken.position, step.from)) << tick;
            if (tick <= capture.readTick)
                EXPECT_EQ(taken.scale, PIECE_SCALE) << tick;
            else
                EXPECT_LT(taken.scale, lastScale) << "shrinks while its taker comes, tick " << tick;
            lastScale = taken.scale;
        });
        // Gone by the time the move rests: the board then is the position after it.
        EXPECT_GT(goneAt, capture.readTick);
        EXPECT_LE(goneAt, capture.stopTick);
        EXPECT_LE(goneAt, rest);
    });
    EXPECT_EQ(captures, 4);
}

// Drawing a frame leaves the replay exactly as the undrawn one: every field
// of every piece after each tick's apply and restore.
TEST(DrawnMotion, ApplyAndRestoreLeaveTheReplayAsTheUndrawnOne)
{
    for (const GameCase& c : ALL_GAMES) {
        SCOPED_TRACE(c.path + " " + std::to_string(c.number) + (c.bare ? " bare" : ""));
        const MotionGame game = motionGame(c.path, c.number, c.bare);
        HeadlessReplay drawn(game.script);
        HeadlessReplay undrawn(game.script);
        int adjusted = 0;
        for (int64_t tick = 0; tick <= game.timeline.lengthTicks; ++tick) {
            const SavedPieces saved = applyDrawnMotion(drawnMotion(drawn.scene, game.timeline, tick));
            adjusted += !samePieces(drawn.scene, undrawn.scene);
            restoreDrawnMotion(saved);
            ASSERT_TRUE(samePieces(drawn.scene, undrawn.scene)) << tick;
            advanceReplay(drawn.scene, MOTION_RATE, 1);
            advanceReplay(undrawn.scene, MOTION_RATE, 1);
        }
        EXPECT_GT(adjusted, 0);
        EXPECT_TRUE(replayFinished(drawn.scene));
    }
}

// A piece named twice comes back as it was first found.
TEST(DrawnMotion, RestoreUndoesAPieceChangedTwice)
{
    Piece piece(nullptr);
    piece.position = {1, 2, 3};
    const Piece before = piece;
    const SavedPieces saved = applyDrawnMotion({{&piece, {4, 5, 6}, 0.5f, false}, {&piece, {7, 8, 9}, 0.25f, true}});
    EXPECT_EQ(piece.position.x, 7);
    EXPECT_EQ(piece.scale, 0.25f);
    restoreDrawnMotion(saved);
    EXPECT_TRUE(samePiece(piece, before));
}

// A still or a part of a recording times the replay only up to its last
// tick; its frames must draw as the whole recording's do, pieces still under
// way at the cut included.
TEST(DrawnMotion, ATimelineCutShortDrawsAsTheWholeOne)
{
    const MotionGame game = motionGame(MOTION_GAMES, 1);
    std::vector<int64_t> cuts;
    for (const EntryTiming& entry : game.timeline.entries)
        cuts.push_back((entry.readTick + entry.stopTick) / 2);
    for (int64_t cut : cuts) {
        const GameTimeline part = buildTimeline(game.script, MOTION_RATE, &game.record, cut + 1);
        playTickByTick(game, [&](const Scene& scene, int64_t tick) {
            if (tick > cut)
                return;
            const std::vector<DrawnPlacement> whole = drawnMotion(scene, game.timeline, tick);
            const std::vector<DrawnPlacement> cutShort = drawnMotion(scene, part, tick);
            ASSERT_EQ(whole.size(), cutShort.size()) << "cut " << cut << " tick " << tick;
            for (std::size_t i = 0; i < whole.size(); ++i) {
                EXPECT_EQ(whole[i].piece, cutShort[i].piece);
                EXPECT_EQ(whole[i].position.y, cutShort[i].position.y) << "cut " << cut << " tick " << tick;
                EXPECT_EQ(whole[i].scale, cutShort[i].scale) << "cut " << cut << " tick " << tick;
            }
            EXPECT_EQ(highlightsAtTick(game.timeline, tick), highlightsAtTick(part, tick)) << tick;
        });
    }
}
