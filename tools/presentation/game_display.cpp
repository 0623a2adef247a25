#include "tools/presentation/game_display.h"

namespace {

std::string resultText(const std::string& result)
{
    if (result == "1/2-1/2")
        return "\u00bd-\u00bd";
    if (result == "1-0" || result == "0-1")
        return result;
    return {};
}

}  // namespace

Card titleCard(const GameRecord& record)
{
    Card card{CardKind::Title, {}};
    if (!record.white.empty() || !record.black.empty())
        card.lines.push_back((record.white.empty() ? "?" : record.white) + " \u2013 " +
                             (record.black.empty() ? "?" : record.black));
    for (const std::string& line : {record.event, record.date, record.opening})
        if (!line.empty())
            card.lines.push_back(line);
    return card.lines.empty() ? Card{} : card;
}

Card clipTitleCard(const GameRecord& record, int firstMove, int lastMove)
{
    Card card = titleCard(record);
    card.kind = CardKind::Title;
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
    return {{played.move.from, played.move.to}, arrived ? played.move.checkedKing : std::nullopt};
}
