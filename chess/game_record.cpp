/*
 * Builds the GameRecord that describes a game for display, from its PGN tags and its converted
 * moves. Tag values made only of "?" placeholders come out empty, and a date is cut to its known
 * part. The moves are then replayed from the standard starting position. The replay records each
 * move's SAN, number, side, script entry count, squares and any king in check, and after the last
 * move it records checkmate or stalemate.
 */
#include "chess/game_record.h"

#include "chess/apply_move.h"
#include "chess/attacks.h"
#include "chess/move_generation.h"
#include "chess/move_script.h"
#include "chess/san_writer.h"

namespace tovarune::chess {

namespace {

BoardSquare boardSquare(Square square)
{
    return {fileOf(square), rankOf(square)};
}

std::optional<BoardSquare> kingSquare(const Position& position, Color side)
{
    for (Square square = 0; square < 64; ++square)
        if (position.board[square] == Piece{PieceType::King, side})
            return boardSquare(square);
    return std::nullopt;
}

// Tag values as PGN writes an unknown one ("?", "????.??.??") say nothing.
std::string known(const std::optional<std::string>& value)
{
    if (!value || value->find_first_not_of("?.") == std::string::npos)
        return {};
    return *value;
}

// "1858.??.??" says the year only.
std::string knownDate(const std::optional<std::string>& value)
{
    std::string date = known(value);
    date = date.substr(0, date.find('?'));
    while (!date.empty() && date.back() == '.')
        date.pop_back();
    return date;
}

}  // namespace

GameRecord describeGame(const PgnGame& game, const ConvertedGame& converted)
{
    GameRecord record;
    record.white = known(tagValue(game, "White"));
    record.black = known(tagValue(game, "Black"));
    record.event = known(tagValue(game, "Event"));
    record.date = knownDate(tagValue(game, "Date"));
    // The result written after the moves takes precedence over the Result tag.
    record.result = !game.result.empty() ? game.result : known(tagValue(game, "Result"));

    Position position = initialPosition();
    for (const Move& move : converted.moves) {
        GameMove shown;
        shown.san = writeSan(position, move);
        shown.number = position.fullmoveNumber;
        shown.white = position.sideToMove == Color::White;
        shown.entries = static_cast<int>(scriptEntries(move).size());
        shown.from = boardSquare(move.from);
        shown.to = boardSquare(move.to);
        position = applyMove(position, move);
        if (inCheck(position, position.sideToMove))
            shown.checkedKing = kingSquare(position, position.sideToMove);
        record.moves.push_back(shown);
    }
    // The ending is only set when the final side to move has no legal move: checkmate if it is in
    // check, stalemate if not. Otherwise the record's default stays.
    if (legalMoves(position).empty())
        record.ending = inCheck(position, position.sideToMove) ? "checkmate" : "stalemate";
    return record;
}

}  // namespace tovarune::chess
