#include "tools/presentation/game_timeline.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>

#include "replay/headless_replay.h"

namespace {

struct PieceState {
    bool moving = false;
    bool vanishing = false;
    bool inPlay = true;
    BoardSquare square;
};

std::vector<const Piece*> allPieces(const Scene& scene)
{
    std::vector<const Piece*> pieces(scene.whitePieces.begin(), scene.whitePieces.end());
    pieces.insert(pieces.end(), scene.blackPieces.begin(), scene.blackPieces.end());
    return pieces;
}

PieceState stateOf(const Piece& piece)
{
    return {piece.moving, piece.vanishing, piece.inPlay, pieceSquare(piece)};
}

// Groups the entries after the set-up into the game's moves; a game longer
// than what the replay played keeps only the moves it began, so a timeline
// cut short within a move (a still, a part of a recording) still shows that
// move.
std::vector<TimelineMove> groupMoves(const std::vector<EntryTiming>& entries, const GameRecord& record)
{
    std::vector<TimelineMove> grouped;
    std::size_t entry = record.setupEntries;
    for (const GameMove& move : record.moves) {
        if (move.entries < 1 || entry >= entries.size())
            break;
        grouped.push_back({move, entry, entries[entry].readTick, 0});
        entry += static_cast<std::size_t>(move.entries);
    }
    return grouped;
}

// The tick after which nothing of the set-up moves or shrinks, 0 without
// one; a set-up the replay did not finish ends with the replay.
int64_t setupEnd(const std::vector<EntryTiming>& entries, std::size_t setupEntries, int64_t lastTick)
{
    if (setupEntries == 0)
        return 0;
    if (entries.size() < setupEntries)
        return lastTick;
    int64_t end = 0;
    for (std::size_t i = 0; i < setupEntries; ++i)
        end = std::max({end, entries[i].stopTick, entries[i].captureEndTick});
    return end;
}

}  // namespace

GameTimeline buildTimeline(const std::string& scriptText, float ticksPerSecond, const GameRecord* record,
                           int64_t maxTicks, StopCheck stop)
{
    GameTimeline timeline;
    timeline.ticksPerSecond = ticksPerSecond;
    HeadlessReplay replay(scriptText);
    const std::vector<const Piece*> pieces = allPieces(replay.scene);
    std::map<const Piece*, PieceState> before;
    for (const Piece* piece : pieces)
        before[piece] = stateOf(*piece);

    std::map<const Piece*, std::size_t> movingEntry;   // a piece under way -> its entry
    std::map<const Piece*, std::size_t> vanishEntry;   // a piece being taken -> the entry that took it
    std::vector<TimelineMove> ownMoves;
    int64_t tick = 0;
    while (tick < maxTicks && !replayFinished(replay.scene) && (stop == nullptr || !stop())) {
        advanceReplay(replay.scene, ticksPerSecond, 1);
        ++tick;
        for (std::size_t number = 0; number < pieces.size(); ++number) {
            const Piece* piece = pieces[number];
            const PieceState was = before[piece];
            if (!was.moving && piece->moving) {
                // Entries are read only when nothing moves, so a piece that
                // starts moving is the entry just read.
                movingEntry[piece] = timeline.entries.size();
                timeline.entries.push_back({number, was.square, pieceSquare(*piece), tick, tick, tick});
                if (record == nullptr) {
                    GameMove own;
                    own.from = timeline.entries.back().from;
                    own.to = timeline.entries.back().to;
                    own.san = squareText(own.from) + " " + squareText(own.to);
                    own.number = static_cast<int>(ownMoves.size() / 2 + 1);
                    own.white = ownMoves.size() % 2 == 0;
                    ownMoves.push_back({own, timeline.entries.size() - 1, tick, 0});
                }
            }
            if (!was.vanishing && piece->vanishing && !timeline.entries.empty())
                vanishEntry[piece] = timeline.entries.size() - 1;
            if (was.moving && !piece->moving && movingEntry.count(piece) != 0) {
                EntryTiming& entry = timeline.entries[movingEntry[piece]];
                if (entry.captureEndTick == entry.stopTick)
                    entry.captureEndTick = tick;
                entry.stopTick = tick;
            }
            if (was.inPlay && !piece->inPlay && vanishEntry.count(piece) != 0)
                timeline.entries[vanishEntry[piece]].captureEndTick = tick;
            before[piece] = stateOf(*piece);
        }
    }
    timeline.finished = replayFinished(replay.scene);
    timeline.lengthTicks = tick;
    timeline.moves = record != nullptr ? groupMoves(timeline.entries, *record) : ownMoves;
    timeline.setupEndTick = setupEnd(timeline.entries, record != nullptr ? record->setupEntries : 0, tick);
    for (std::size_t i = 0; i < timeline.moves.size(); ++i)
        timeline.moves[i].endTick = i + 1 < timeline.moves.size() ? timeline.moves[i + 1].startTick : tick;
    return timeline;
}

Piece* pieceNumbered(const Scene& scene, std::size_t index)
{
    for (const std::list<Piece*>* pieces : {&scene.whitePieces, &scene.blackPieces}) {
        if (index < pieces->size())
            return *std::next(pieces->begin(), static_cast<std::ptrdiff_t>(index));
        index -= pieces->size();
    }
    return nullptr;
}

int64_t arrivalTick(const GameTimeline& timeline, const TimelineMove& move)
{
    const std::size_t last = move.firstEntry + static_cast<std::size_t>(std::max(move.move.entries, 1)) - 1;
    if (last >= timeline.entries.size() || !hasArrived(timeline.entries[last], INT64_MAX))
        return INT64_MAX;
    return timeline.entries[last].stopTick;
}

bool hasArrived(const EntryTiming& entry, int64_t tick)
{
    // A piece takes at least one tick to arrive.
    return entry.stopTick > entry.readTick && tick >= entry.stopTick;
}

std::optional<std::size_t> moveAtTick(const GameTimeline& timeline, int64_t tick)
{
    std::optional<std::size_t> current;
    for (std::size_t i = 0; i < timeline.moves.size() && timeline.moves[i].startTick <= tick; ++i)
        current = i;
    return current;
}

int64_t moveSettledTick(const GameTimeline& timeline, std::size_t move)
{
    const TimelineMove& played = timeline.moves[move];
    if (move + 1 == timeline.moves.size())
        return std::max(played.startTick, timeline.lengthTicks);
    int64_t settled = played.startTick;
    const std::size_t end = std::min(timeline.entries.size(),
                                     played.firstEntry + static_cast<std::size_t>(std::max(played.move.entries, 1)));
    for (std::size_t entry = played.firstEntry; entry < end; ++entry)
        settled = std::max({settled, timeline.entries[entry].stopTick, timeline.entries[entry].captureEndTick});
    // The next entry is read once every piece has arrived, while a taken
    // piece may still be shrinking to nothing: rest on the last tick before it.
    return std::clamp(settled, played.startTick, timeline.moves[move + 1].startTick - 1);
}
