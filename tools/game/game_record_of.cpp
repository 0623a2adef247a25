/*
 * Builds the GameRecord a tool shows from a parsed PGN game and its conversion. gameRecordOf takes
 * the header tags through shownTagValue, with the date cut back to its known parts, and the game's
 * result before its Result tag. It then adds one GameMove per converted move, carrying its
 * squares, checked king and annotation. The helpers map the chess library's mark colours,
 * evaluations and squares onto the presentation's own types.
 */
#include "tools/game/game_record_of.h"

#include "tools/game/printable_text.h"

namespace chess = tovarune::chess;

namespace {

// "1858.??.??" says the year only.
std::string knownDate(const std::optional<std::string>& value)
{
    std::string date = shownTagValue(value);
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
    // Ending::None names no ending, so the caption gets an empty string.
    return {};
}

MarkColor markColor(chess::MarkColor color)
{
    switch (color) {
    case chess::MarkColor::Green: return MarkColor::Green;
    case chess::MarkColor::Red: return MarkColor::Red;
    case chess::MarkColor::Yellow: return MarkColor::Yellow;
    case chess::MarkColor::Blue: return MarkColor::Blue;
    }
    // Reached only by a value outside the four colours.
    return MarkColor::Green;
}

MoveEvaluation moveEvaluation(const chess::Evaluation& evaluation)
{
    const bool mate = evaluation.kind == chess::Evaluation::Kind::Mate;
    // A mate keeps only its move count and a score only its pawns; the other field is 0.
    return {mate, mate ? 0 : evaluation.pawns, mate ? evaluation.mateIn : 0};
}

void copyAnnotation(const chess::Annotation& annotation, GameMove& shown)
{
    // Nags and comment are replaced, while arrows and squares are appended; each GameMove is fresh
    // from gameMove, so they start empty.
    shown.nags = annotation.nags;
    shown.comment = annotation.comment;
    for (const chess::BoardArrow& arrow : annotation.arrows)
        shown.arrows.push_back({markColor(arrow.color), boardSquareOf(arrow.from), boardSquareOf(arrow.to)});
    for (const chess::SquareMark& mark : annotation.squares)
        shown.squares.push_back({markColor(mark.color), boardSquareOf(mark.square)});
    shown.clockSeconds = annotation.clockSeconds;
    // A move left without an evaluation here is one that addAnalysis may later fill from an
    // engine.
    if (annotation.evaluation)
        shown.evaluation = moveEvaluation(*annotation.evaluation);
}

GameMove gameMove(const chess::ConvertedMove& move)
{
    GameMove shown;
    shown.san = move.san;
    shown.number = move.number;
    shown.white = move.side == chess::Color::White;
    shown.entries = move.entries;
    shown.from = boardSquareOf(move.move.from);
    shown.to = boardSquareOf(move.move.to);
    if (move.checkedKing)
        shown.checkedKing = boardSquareOf(*move.checkedKing);
    copyAnnotation(move.annotation, shown);
    return shown;
}

}  // namespace

GameRecord gameRecordOf(const chess::PgnGame& game, const chess::ConvertedGame& converted)
{
    GameRecord record;
    record.white = shownTagValue(chess::tagValue(game, "White"));
    record.black = shownTagValue(chess::tagValue(game, "Black"));
    record.event = shownTagValue(chess::tagValue(game, "Event"));
    record.date = knownDate(chess::tagValue(game, "Date"));
    record.whiteElo = shownTagValue(chess::tagValue(game, "WhiteElo"));
    record.blackElo = shownTagValue(chess::tagValue(game, "BlackElo"));
    record.timeControl = shownTagValue(chess::tagValue(game, "TimeControl"));
    // The result ending the movetext takes precedence over the Result tag.
    record.result = !game.result.empty() ? game.result : shownTagValue(chess::tagValue(game, "Result"));
    record.ending = endingName(converted.ending);
    for (const chess::ConvertedMove& move : converted.moves)
        record.moves.push_back(gameMove(move));
    record.introduction = converted.introduction;
    record.setupEntries = converted.setupEntries;
    return record;
}

BoardSquare boardSquareOf(chess::Square square)
{
    // A square becomes its file and rank as the chess library numbers them.
    return {chess::fileOf(square), chess::rankOf(square)};
}
