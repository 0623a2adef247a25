/*
 * Converts the first game of the sample PGN to a move script, replays it at 30, 60 and 240 ticks
 * per second, and compares the pieces still in play with the chess library's final placement. Each
 * piece's square comes from its column and row, and its kind is found from the model file it was
 * loaded from. Every in-play piece must also sit exactly on its square's coordinates.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "chess/game_conversion.h"
#include "replay/headless_replay.h"
#include "replay/replay_run.h"
#include "tests/support/scene_pieces.h"
#include "scene/board_geometry.h"

namespace {

namespace chess = tovarune::chess;
using chess::Color;
using chess::PieceType;

// What a stand-in model stands for, by the file the board loaded it from.
std::map<std::string, chess::Piece> pieceKinds()
{
    // The rook's model file is named "castle".
    const std::pair<const char*, PieceType> kinds[] = {
        {"pawn", PieceType::Pawn},     {"castle", PieceType::Rook}, {"knight", PieceType::Knight},
        {"bishop", PieceType::Bishop}, {"queen", PieceType::Queen}, {"king", PieceType::King}};
    std::map<std::string, chess::Piece> result;
    for (auto [name, type] : kinds) {
        // Both colours share the same names under the w_ and b_ prefixes.
        result[std::string("models/w_") + name + ".3ds"] = {type, Color::White};
        result[std::string("models/b_") + name + ".3ds"] = {type, Color::Black};
    }
    return result;
}

}  // namespace

TEST(SampleGame, ReplaysToTheGamesFinalPositionAtSteadyRates)
{
    std::ifstream file(TOVARUNE_SOURCE_DIR "/data/sample.pgn");
    std::stringstream text;
    text << file.rdbuf();
    const std::vector<chess::PgnGame> games = chess::readPgn(text.str());
    ASSERT_FALSE(games.empty());
    const chess::Conversion conversion = chess::convertGame(games[0], 1);
    ASSERT_TRUE(conversion.game.has_value()) << conversion.error;
    const chess::Placement expected = chess::finalPlacement(*conversion.game);
    const std::map<std::string, chess::Piece> kinds = pieceKinds();

    for (float fps : {30.0f, 60.0f, 240.0f}) {
        HeadlessReplay f(chess::formatScript(conversion.game->script));
        // The run must take fewer than a million ticks.
        EXPECT_LT(playToEnd(f.scene, fps, MANY_TICKS), 1000000) << fps;
        chess::Placement replayed;
        for (const auto* pieces : {&f.scene.whitePieces, &f.scene.blackPieces})
            for (const Piece* piece : *pieces)
                if (piece->inPlay) {
                    // The square is built from column and row; for example, 'e' and 4 give "e4".
                    const std::string square = std::string(1, static_cast<char>(piece->column)) +
                                               std::to_string(piece->row);
                    // Two in-play pieces on one square would fail this check.
                    EXPECT_EQ(replayed.count(square), 0u) << square << " twice at " << fps;
                    replayed[square] = kinds.at(standInModelPath(piece->model).value());
                    // Row 4 gives x = squareCoordinate(3), and column 'e' gives z =
                    // squareCoordinate(4).
                    EXPECT_EQ(piece->position.x, squareCoordinate(piece->row - 1)) << square;
                    EXPECT_EQ(piece->position.z, squareCoordinate(piece->column - 'a')) << square;
                }
        EXPECT_EQ(replayed, expected) << "at " << fps << " ticks per second";
    }
}
