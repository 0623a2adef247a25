/*
 * Replays a move script line by line over a placement keyed by square name, stopping at the first
 * bad entry and reporting its line number. playEntry reads each entry as source square, a space,
 * destination square and an optional promotion letter. It moves the piece, replacing whatever
 * stood on the destination, or returns the reason it cannot.
 */
#include "chess/script_replay.h"

#include <optional>

namespace tovarune::chess {

namespace {

std::optional<PieceType> promotionFromLetter(char letter)
{
    switch (letter) {
    case 'q': return PieceType::Queen;
    case 'r': return PieceType::Rook;
    case 'b': return PieceType::Bishop;
    case 'n': return PieceType::Knight;
    default: return std::nullopt;
    }
}

std::string playEntry(Placement& placement, std::string_view line)
{
    // An entry is five characters, such as "e2 e4", or six with a lowercase promotion letter, such
    // as "e7 e8q".
    if (line.size() != 5 && line.size() != 6)
        return "malformed entry";
    const std::optional<Square> from = parseSquare(line.substr(0, 2));
    const std::optional<Square> to = parseSquare(line.substr(3, 2));
    if (!from || !to || line[2] != ' ')
        return "malformed entry";
    const auto mover = placement.find(squareName(*from));
    if (mover == placement.end())
        return "nothing stands on " + squareName(*from);
    Piece piece = mover->second;
    if (line.size() == 6) {
        const std::optional<PieceType> promotion = promotionFromLetter(line[5]);
        if (!promotion)
            return "malformed entry";
        piece.type = *promotion;
    }
    const auto taken = placement.find(squareName(*to));
    // Landing on an empty square or on an opponent's piece is allowed; only a capture of the
    // mover's own colour is refused.
    if (taken != placement.end() && taken->second.color == piece.color)
        return "a piece takes one of its own colour";
    placement.erase(mover);
    placement[squareName(*to)] = piece;
    return {};
}

}  // namespace

ScriptReplay replayScript(std::string_view script, Placement start)
{
    ScriptReplay replay{std::move(start), {}};
    std::size_t lineNumber = 0;
    while (!script.empty()) {
        ++lineNumber;
        const std::size_t end = script.find('\n');
        // A final line without '\n' is reported rather than played, so every entry must end with a
        // line end.
        if (end == std::string_view::npos) {
            replay.error = "line " + std::to_string(lineNumber) + ": no line end";
            return replay;
        }
        const std::string error = playEntry(replay.placement, script.substr(0, end));
        if (!error.empty()) {
            replay.error = "line " + std::to_string(lineNumber) + ": " + error;
            return replay;
        }
        script.remove_prefix(end + 1);
    }
    return replay;
}

}  // namespace tovarune::chess
