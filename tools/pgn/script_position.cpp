/*
 * Replays a move script headlessly to its end and turns the pieces still in play into the
 * piece-placement field of FEN. replayToPlacement runs the replay and checks that it finished. It
 * then fills an 8 by 8 board from both sides' piece lists and writes the ranks from 8 down to 1.
 * pieceLetter reads each piece's kind and colour from its model's file name, and squareName names
 * a square for the error messages; each failure comes back as an empty placement with a message.
 */
#include "tools/pgn/script_position.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "replay/headless_replay.h"
#include "replay/replay_run.h"
#include "tools/presentation/replay_limits.h"
#include "tools/process/stop_signals.h"

namespace tovarune {

namespace {

// The FEN letter of a stand-in model: upper case for white.
char pieceLetter(const Model* model)
{
    const std::optional<std::string> path = standInModelPath(model);
    constexpr std::array<std::pair<std::string_view, char>, 6> kinds = {
        {{"pawn", 'p'}, {"castle", 'r'}, {"knight", 'n'}, {"bishop", 'b'}, {"queen", 'q'}, {"king", 'k'}}};
    if (!path)
        return '?';
    // With no slash, rfind gives npos and adding 1 wraps to 0, so the whole path is taken as the
    // name.
    const std::string_view name = std::string_view(*path).substr(path->rfind('/') + 1);
    // The name must be a two-character prefix followed by the kind, as in w_queen.3ds, which gives
    // 'Q'; any other name gives '?', which goes into the placement as it is.
    for (const auto& [kind, letter] : kinds)
        if (name.size() > 2 && name.substr(2) == std::string(kind) + ".3ds")
            return name.starts_with("w_") ? static_cast<char>(letter - 'a' + 'A') : letter;
    return '?';
}

std::string squareName(const Piece& piece)
{
    const char file = piece.column >= 'a' && piece.column <= 'z' ? static_cast<char>(piece.column) : '?';
    return file + std::to_string(piece.row);
}

}  // namespace

ScriptPosition replayToPlacement(const std::string& scriptText, float ticksPerSecond)
{
    HeadlessReplay replay(scriptText);
    if (replay.scene.moveScript == nullptr)
        return {std::nullopt, "cannot hold the move script in a temporary file"};
    playToEnd(replay.scene, ticksPerSecond, maxReplayTicks(ticksPerSecond), stopRequested);
    if (!replayFinished(replay.scene))
        return {std::nullopt, "the replay does not finish within 24 hours"};

    std::array<std::array<char, 8>, 8> board{};  // [rank][file], 0 for empty
    for (const std::list<Piece*>* pieces : {&replay.scene.whitePieces, &replay.scene.blackPieces})
        for (const Piece* piece : *pieces) {
            if (!piece->inPlay)
                continue;
            const int rank = piece->row - 1;
            const int file = piece->column - 'a';
            if (rank < 0 || rank > 7 || file < 0 || file > 7)
                return {std::nullopt, "the replay ends with a piece off the board, on " + squareName(*piece)};
            // A square that already holds a letter means two pieces in play share it, which no
            // placement can show.
            if (board[rank][file] != 0)
                return {std::nullopt, "the replay ends with two pieces on " + squareName(*piece)};
            board[rank][file] = pieceLetter(piece->model);
        }

    std::string placement;
    for (int rank = 7; rank >= 0; --rank) {
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            // Runs of empty squares become one digit: a rank holding only a white king on e gives
            // 4K3, and an empty rank gives 8.
            if (board[rank][file] == 0) {
                ++empty;
                continue;
            }
            if (empty > 0)
                placement += static_cast<char>('0' + empty);
            empty = 0;
            placement += board[rank][file];
        }
        if (empty > 0)
            placement += static_cast<char>('0' + empty);
        if (rank > 0)
            placement += '/';
    }
    return {placement, {}};
}

}  // namespace tovarune
