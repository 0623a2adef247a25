#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame_capture.h"
#include "chess/apply_move.h"
#include "chess/fen.h"
#include "replay/replay_run.h"
#include "replay/replay_snapshot.h"
#include "scene/camera_view.h"
#include "tests/overlay/motion_replay.h"
#include "tests/support/child_process.h"
#include "tools/game/game_input.h"
#include "tools/overlay/overlaid_frame.h"

// Every rest a tool shows is the position the game reached: drawn exactly as
// that position, set up from its FEN, is drawn, with the same camera and no
// overlays.

namespace {

namespace chess = tovarune::chess;

struct RestGame {
    const char* path;
    int number;
};

const RestGame REST_GAMES[] = {
    {TOVARUNE_SOURCE_DIR "/tests/overlay/rest_games.pgn", 1},  // en passant both ways, promotions that capture
    {TOVARUNE_SOURCE_DIR "/tests/overlay/rest_games.pgn", 2},  // both castle short
    {TOVARUNE_SOURCE_DIR "/tests/overlay/rest_games.pgn", 3},  // both castle long
    {TOVARUNE_SOURCE_DIR "/tests/overlay/rest_games.pgn", 4},  // the game ends on en passant
    {TOVARUNE_SOURCE_DIR "/tests/pgn/setup_games.pgn", 7},     // Chess960: king and rook swap squares
    {TOVARUNE_SOURCE_DIR "/tests/pgn/setup_games.pgn", 8},     // Chess960: the king crosses its rook
};

// The placement and side to move of a position as a FEN game of no moves;
// castling and en passant rights draw nothing, so none are given.
std::string setUpGameOf(const chess::Position& position)
{
    std::istringstream fields(chess::fenOf(position));
    std::string placement, side;
    fields >> placement >> side;
    return "[Event \"Set up\"]\n[SetUp \"1\"]\n[FEN \"" + placement + " " + side + " - - 0 1\"]\n\n*\n";
}

// The positions after each move of game `number` in `path`.
std::vector<chess::Position> positionsOf(const std::string& path, int number)
{
    const GameInputResult loaded = loadGameInput(path, number, MissingScript::Refused);
    EXPECT_TRUE(loaded.input) << loaded.error;
    std::vector<chess::Position> positions;
    if (!loaded.input)
        return positions;
    chess::Position position = loaded.input->start;
    for (const chess::ConvertedMove& move : loaded.input->moves)
        positions.push_back(position = chess::applyMove(position, move.move));
    return positions;
}

class RestPositionGLTest : public ::testing::Test {
protected:
    static Scene* scene;
    static ReplaySnapshot start;

    static void SetUpTestSuite()
    {
        ASSERT_EQ(chdir(TOVARUNE_BINARY_DIR "/stage"), 0);
        static char name[] = "tovarune";
        static char* argv[] = {name, nullptr};
        scene = &startInProcess(1, argv);
        applyCameraView(*scene, CameraView::WhiteSide);
        start = takeReplaySnapshot(*scene);
        drawFirstFrame(*scene);
    }

    // The frame after `tick` ticks of `game`, its pieces where the tools draw
    // them, nothing over the board.
    static Image frameAt(const MotionGame& game, int64_t tick)
    {
        EXPECT_TRUE(restoreReplaySnapshot(*scene, start, game.script));
        advanceReplay(*scene, MOTION_RATE, tick);
        // The update turns the orbit; the tools set their view for each frame.
        applyCameraView(*scene, CameraView::WhiteSide);
        OverlayLook look;
        look.timeline = &game.timeline;
        drawOverlaidFrame(*scene, look, tick, false);
        return readBackBuffer(scene->windowWidth, scene->windowHeight);
    }
};

Scene* RestPositionGLTest::scene = nullptr;
ReplaySnapshot RestPositionGLTest::start;

TEST_F(RestPositionGLTest, EveryRestIsDrawnAsItsPositionSetUpFromItsFen)
{
    const std::string folder = makeTemporaryFolder("rest");
    int rests = 0;
    for (const RestGame& c : REST_GAMES) {
        SCOPED_TRACE(std::string(c.path) + " game " + std::to_string(c.number));
        const MotionGame game = motionGame(c.path, c.number);
        const std::vector<chess::Position> positions = positionsOf(c.path, c.number);
        ASSERT_EQ(positions.size(), game.timeline.moves.size());
        for (std::size_t move = 0; move < positions.size(); ++move) {
            SCOPED_TRACE(moveCaption(game.timeline.moves[move].move));
            const std::string setUpPath = folder + "/position.pgn";
            std::ofstream(setUpPath) << setUpGameOf(positions[move]);
            const MotionGame setUp = motionGame(setUpPath, 1);
            const Image atRest = frameAt(game, moveSettledTick(game.timeline, move));
            const Image fromFen = frameAt(setUp, setUp.timeline.setupEndTick);
            EXPECT_TRUE(atRest.rgb == fromFen.rgb) << "the rest differs from " << chess::fenOf(positions[move]);
            ++rests;
        }
    }
    EXPECT_EQ(rests, 12 + 8 + 10 + 5 + 9 + 18);
}

}  // namespace
