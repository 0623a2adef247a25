/*
 * Builds the GameRecord the viewer shows, with players, event, date, result, ending and each
 * move's squares, from a parsed PGN game and its conversion. Tag values pass through known, which
 * blanks PGN's placeholders for an unknown value and makes the rest printable. Moves are copied
 * one by one through gameMove, each square becoming a file and rank pair.
 */
#include "tools/common/game_record_of.h"

#include "tools/common/printable_text.h"

namespace chess = tovarune::chess;

namespace {

BoardSquare boardSquare(chess::Square square)
{
    return {chess::fileOf(square), chess::rankOf(square)};
}

// Tag values as PGN writes an unknown one ("?", "????.??.??") say nothing;
// the others are shown as printable text.
std::string known(const std::optional<std::string>& value)
{
    // A missing value, an empty one, or one made only of '?' and '.' counts as unknown.
    if (!value || value->find_first_not_of("?.") == std::string::npos)
        return {};
    return printableText(*value);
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

std::string endingName(chess::Ending ending)
{
    switch (ending) {
    case chess::Ending::Checkmate: return "checkmate";
    case chess::Ending::Stalemate: return "stalemate";
    case chess::Ending::None: break;
    }
    return {};
}

GameMove gameMove(const chess::ConvertedMove& move)
{
    GameMove shown;
    shown.san = move.san;
    shown.number = move.number;
    shown.white = move.side == chess::Color::White;
    shown.entries = move.entries;
    shown.from = boardSquare(move.move.from);
    shown.to = boardSquare(move.move.to);
    // checkedKing is set only when the move gives check, so the record's field stays empty
    // otherwise.
    if (move.checkedKing)
        shown.checkedKing = boardSquare(*move.checkedKing);
    return shown;
}

}  // namespace

GameRecord gameRecordOf(const chess::PgnGame& game, const chess::ConvertedGame& converted)
{
    GameRecord record;
    record.white = known(chess::tagValue(game, "White"));
    record.black = known(chess::tagValue(game, "Black"));
    record.event = known(chess::tagValue(game, "Event"));
    record.date = knownDate(chess::tagValue(game, "Date"));
    // A result found in the movetext wins; the Result tag is used only when the movetext had none.
    record.result = !game.result.empty() ? game.result : known(chess::tagValue(game, "Result"));
    record.ending = endingName(converted.ending);
    for (const chess::ConvertedMove& move : converted.moves)
        record.moves.push_back(gameMove(move));
    record.setupEntries = converted.setupEntries;
    return record;
}
