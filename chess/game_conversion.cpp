#include "chess/game_conversion.h"

#include "chess/apply_move.h"
#include "chess/fen.h"
#include "chess/san.h"

namespace tovarune::chess {

namespace {

// "move 12 (black)" for the ply-th move of a game, counted from 0.
std::string moveLabel(std::size_t ply)
{
    return "move " + std::to_string(ply / 2 + 1) + (ply % 2 == 0 ? " (white)" : " (black)");
}

// The move as written, quoted; unprintable bytes are masked and a runaway
// token is cut short so the message stays one readable line.
std::string quoted(std::string_view san)
{
    constexpr std::size_t longest = 40;
    std::string text = "\"";
    for (char c : san.substr(0, longest))
        text += c >= ' ' && c <= '~' ? c : '?';
    if (san.size() > longest)
        text += "...";
    return text + '"';
}

bool startsFromInitialPosition(const PgnGame& game)
{
    const std::optional<std::string> fen = tagValue(game, "FEN");
    if (!fen)
        return tagValue(game, "SetUp") != "1";
    const std::optional<Position> position = positionFromFen(*fen);
    const Position initial = initialPosition();
    return position && position->board == initial.board && position->sideToMove == initial.sideToMove &&
           position->castling == initial.castling && !position->enPassant;
}

std::string_view statusText(SanStatus status)
{
    switch (status) {
    case SanStatus::Unreadable: return "unreadable move";
    case SanStatus::Illegal: return "illegal move";
    case SanStatus::Ambiguous: return "ambiguous move";
    case SanStatus::Resolved: break;
    }
    return "move";
}

}  // namespace

Conversion convertGame(const PgnGame& game, int gameNumber)
{
    const std::string gameLabel = "game " + std::to_string(gameNumber);
    if (!startsFromInitialPosition(game))
        return {std::nullopt, gameLabel + ": starts from a set-up position (FEN or SetUp tag); only games from the "
                                          "standard starting position can be replayed"};

    ConvertedGame converted;
    converted.finalPosition = initialPosition();
    for (std::size_t ply = 0; ply < game.moves.size(); ++ply) {
        if (game.problem && game.problem->ply == ply)
            break;
        const std::string& san = game.moves[ply];
        const SanResolution resolution = resolveSan(converted.finalPosition, san);
        if (resolution.status != SanStatus::Resolved)
            return {std::nullopt, gameLabel + ", " + moveLabel(ply) + " " + quoted(san) + ": " +
                                      std::string(statusText(resolution.status)) + ", " + resolution.reason};
        converted.moves.push_back(resolution.move);
        for (const ScriptEntry& entry : scriptEntries(resolution.move))
            converted.script.push_back(entry);
        converted.finalPosition = applyMove(converted.finalPosition, resolution.move);
    }
    if (game.problem) {
        const std::string where =
            game.problem->ply == 0 ? "before the first move" : "after " + moveLabel(game.problem->ply - 1);
        return {std::nullopt, gameLabel + ", " + where + ": " + game.problem->message};
    }
    return {std::move(converted), {}};
}

Placement finalPlacement(const ConvertedGame& game)
{
    return placementOf(game.finalPosition);
}

}  // namespace tovarune::chess
