/*
 * Checks that restoring a snapshot taken at the start rewinds a replay exactly. After a restore
 * and N more ticks, every piece field, the camera yaw and the mover and captured piece must equal
 * those of a fresh replay run for N ticks. The cases use a promotion script and the sample PGN
 * game converted to a script. Seeking to any tick and then playing on must reach the same end in
 * the same total number of ticks.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <tuple>
#include <vector>

#include "replay/headless_replay.h"
#include "replay/replay_run.h"
#include "replay/replay_snapshot.h"
#include "chess/game_conversion.h"

namespace {

namespace chess = tovarune::chess;

// One fixed rate keeps the two replays' arithmetic identical.
const float RATE = 60;

std::string sampleScript()
{
    // If the game cannot be converted, the script is empty, and the tests that use it assert that
    // it is not. If the file holds no games, .at(0) throws.
    std::ifstream file(TOVARUNE_SOURCE_DIR "/data/sample.pgn");
    std::stringstream text;
    text << file.rdbuf();
    const std::vector<chess::PgnGame> games = chess::readPgn(text.str());
    const chess::Conversion conversion = chess::convertGame(games.at(0), 1);
    return conversion.game ? chess::formatScript(conversion.game->script) : "";
}

// Everything an update tick can change, compared exactly: the same ticks
// from the same start do the same arithmetic.
using PieceState = std::tuple<float, float, float, float, int32_t, signed char, float, float, float, bool, bool, bool,
                              const Model*, const Model*>;

// The mover and captured piece are stored as indices because the two replays being compared hold
// different Piece objects. An index of -1 means none.
struct SceneState {
    std::vector<PieceState> pieces;
    float yaw = 0;
    int mover = -1;  // index among the pieces, white first
    int captured = -1;
    // The defaulted comparison compares every field exactly, floats included.
    bool operator==(const SceneState&) const = default;
};

SceneState stateOf(const Scene& scene)
{
    SceneState state;
    int index = 0;
    for (const std::list<Piece*>* pieces : {&scene.whitePieces, &scene.blackPieces})
        for (const Piece* p : *pieces) {
            if (p == scene.mover)
                state.mover = index;
            if (p == scene.capturedPiece)
                state.captured = index;
            ++index;
            state.pieces.emplace_back(p->position.x, p->position.y, p->position.z, p->scale, p->row, p->column,
                                      p->target.x, p->target.y, p->target.z, p->moving, p->inPlay, p->vanishing,
                                      p->model, p->promotionModel);
        }
    // The yaw is included because each update turns the camera.
    state.yaw = scene.camera->yaw;
    return state;
}

// A pawn that captures its way to b8 and becomes a queen there.
const std::string PROMOTION = "b2 b4\nb4 b5\nb5 b6\nb6 c7\nc7 b8q\ng8 f6\n";

}  // namespace

TEST(ReplaySnapshot, AfterAResetTheSameTicksGiveTheSameSceneAsAFreshStart)
{
    const std::string sample = sampleScript();
    ASSERT_FALSE(sample.empty());
    struct Case {
        std::string script;
        int64_t before;  // ticks run before the reset
        int64_t after;   // ticks run after it
    };
    // The cases pair short and long runs before the reset with runs after it, from none to
    // thousands of ticks. With before = 0 the restore is applied to an untouched replay, and with
    // after = 0 the states are compared straight after the restore.
    const Case cases[] = {
        {PROMOTION, 5000, 0},   {PROMOTION, 5000, 1},   {PROMOTION, 5000, 700}, {PROMOTION, 300, 2000},
        {sample, 20000, 1},     {sample, 20000, 1234},  {sample, 500, 9000},   {sample, 0, 4321},
    };
    for (const Case& c : cases) {
        HeadlessReplay seeking(c.script);
        // The snapshot is taken before any tick has run.
        const ReplaySnapshot start = takeReplaySnapshot(seeking.scene);
        advanceReplay(seeking.scene, RATE, c.before);
        // The restore takes the script text as well as the snapshot.
        ASSERT_TRUE(restoreReplaySnapshot(seeking.scene, start, c.script));
        advanceReplay(seeking.scene, RATE, c.after);

        HeadlessReplay fresh(c.script);
        advanceReplay(fresh.scene, RATE, c.after);
        // EXPECT_TRUE is used because SceneState has no printer for EXPECT_EQ.
        EXPECT_TRUE(stateOf(seeking.scene) == stateOf(fresh.scene)) << c.before << " then " << c.after;
    }
}

TEST(ReplaySnapshot, APromotedPawnIsAPawnAgainAfterAReset)
{
    HeadlessReplay replay(PROMOTION);
    const ReplaySnapshot start = takeReplaySnapshot(replay.scene);
    Piece* bPawn = *std::next(replay.scene.whitePieces.begin(), 1);  // the pawn on b2
    const Model* pawnModel = bPawn->model;
    // Playing to the end lets the pawn reach b8 and change model.
    playToEnd(replay.scene, RATE, 100000);
    ASSERT_NE(bPawn->model, pawnModel);
    EXPECT_EQ(bPawn->column, 'b');
    EXPECT_EQ(bPawn->row, 8);

    ASSERT_TRUE(restoreReplaySnapshot(replay.scene, start, PROMOTION));
    EXPECT_EQ(bPawn->model, pawnModel);
    EXPECT_EQ(bPawn->column, 'b');
    EXPECT_EQ(bPawn->row, 2);
    // The restore also returns the camera to its starting yaw.
    EXPECT_EQ(replay.scene.camera->yaw, 0.0f);
    for (const std::list<Piece*>* pieces : {&replay.scene.whitePieces, &replay.scene.blackPieces})
        for (const Piece* p : *pieces) {
            EXPECT_TRUE(p->inPlay);
            // 1.2 is the scale every piece starts with.
            EXPECT_EQ(p->scale, 1.2f);
            EXPECT_FALSE(p->moving);
        }
}

TEST(ReplaySnapshot, TheSampleGameEndsInTheSamePositionFromAnySeek)
{
    const std::string sample = sampleScript();
    HeadlessReplay fresh(sample);
    const int64_t length = playToEnd(fresh.scene, RATE, 10000000);
    ASSERT_TRUE(replayFinished(fresh.scene));
    const SceneState end = stateOf(fresh.scene);

    HeadlessReplay seeking(sample);
    const ReplaySnapshot start = takeReplaySnapshot(seeking.scene);
    // The seek targets include the full length, zero, one and points in between, each starting
    // from a fresh restore.
    for (const int64_t tick : {length, int64_t{0}, length / 3, length - 1, length / 2, int64_t{1}}) {
        ASSERT_TRUE(restoreReplaySnapshot(seeking.scene, start, sample));
        advanceReplay(seeking.scene, RATE, tick);
        // The remaining ticks must equal length - tick; for example, seeking to tick 1 leaves
        // length - 1.
        EXPECT_EQ(playToEnd(seeking.scene, RATE, 10000000), length - tick) << tick;
        EXPECT_TRUE(stateOf(seeking.scene) == end) << "seeking to " << tick;
    }
}
