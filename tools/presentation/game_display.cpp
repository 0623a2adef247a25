/*
 * Builds the text cards and square highlights shown beside the board. A title card comes from the
 * record's tags, and a result card from its result and ending. For each tick it gives the move in
 * play's caption, or the result once a finished replay has ended, along with the last move's
 * squares. Each per-tick lookup goes through the timeline's moveAtTick and arrivalTick.
 */
#include "tools/presentation/game_display.h"

#include "tools/presentation/tag_wording.h"

namespace {

std::string resultText(const std::string& result)
{
    // Draws use the half sign; any other result, such as "*", gives no text.
    if (result == "1/2-1/2")
        return "\u00bd-\u00bd";
    if (result == "1-0" || result == "0-1")
        return result;
    return {};
}

// "Paul Morphy (2690)", or "?" for a player the tags do not name.
std::string playerText(const std::string& name, const std::string& elo)
{
    const std::string rating = eloWording(elo);
    // The rating is appended only when its wording is not empty.
    return (name.empty() ? "?" : name) + (rating.empty() ? "" : " (" + rating + ")");
}

std::string joined(const std::string& a, const std::string& b)
{
    // A middle dot is added only when both parts are present, so a missing part leaves no stray
    // separator.
    return a.empty() || b.empty() ? a + b : a + " \u00b7 " + b;
}

}  // namespace

Card titleCard(const GameRecord& record)
{
    Card card{CardKind::Title, {}};
    // The players' line appears when either side is named; the unnamed side shows as "?".
    if (!record.white.empty() || !record.black.empty())
        card.lines.push_back(playerText(record.white, record.whiteElo) + " \u2013 " +
                             playerText(record.black, record.blackElo));
    const std::string when = joined(dateWording(record.date), timeControlWording(record.timeControl));
    for (const std::string& line : {record.event, when, record.opening})
        if (!line.empty())
            card.lines.push_back(line);
    // When no line was produced, a None card is returned, so nothing is drawn.
    return card.lines.empty() ? Card{} : card;
}

Card clipTitleCard(const GameRecord& record, int firstMove, int lastMove)
{
    Card card = titleCard(record);
    // The kind is set again because titleCard may give a None card; a clip card always names its
    // moves.
    card.kind = CardKind::Title;
    // Example: 10 and 12 give "moves 10–12"; 10 and 10 give "move 10".
    card.lines.push_back(firstMove == lastMove ? "move " + std::to_string(firstMove)
                                               : "moves " + std::to_string(firstMove) + "\u2013" +
                                                     std::to_string(lastMove));
    return card;
}

Card resultCard(const GameRecord& record)
{
    std::string line;
    for (const std::string& part : {resultText(record.result), record.ending})
        if (!part.empty())
            line += (line.empty() ? "" : " \u00b7 ") + part;
    return line.empty() ? Card{} : Card{CardKind::Result, {line}};
}

Card cardAtTick(const GameTimeline& timeline, const GameRecord* record, int64_t tick)
{
    // The result takes over only for a finished replay once its end is reached; a timeline cut at
    // the tick limit keeps the last move's caption.
    if (record != nullptr && timeline.finished && tick >= timeline.lengthTicks)
        return resultCard(*record);
    const std::optional<std::size_t> move = moveAtTick(timeline, tick);
    if (!move)
        return {};
    return {CardKind::Move, {moveCaption(timeline.moves[*move].move)}};
}

SquareHighlights highlightsAtTick(const GameTimeline& timeline, int64_t tick)
{
    const std::optional<std::size_t> move = moveAtTick(timeline, tick);
    if (!move)
        return {};
    const TimelineMove& played = timeline.moves[*move];
    // The check is given by the piece standing on its square, not on its way.
    const bool arrived = tick >= arrivalTick(timeline, played);
    // The source and destination show from the move's start. For a cut-short timeline,
    // arrivalTick's INT64_MAX keeps the check hidden.
    return {{played.move.from, played.move.to}, arrived ? played.move.checkedKing : std::nullopt};
}
