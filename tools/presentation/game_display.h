#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/presentation/game_record.h"
#include "tools/presentation/game_timeline.h"

// What a recording or a player shows beside the board at a tick: a card of
// text and the squares of the last move. Plain data; drawing is elsewhere.

enum class CardKind { None, Title, Move, Result };

struct Card {
    CardKind kind = CardKind::None;
    std::vector<std::string> lines;
    friend bool operator==(const Card&, const Card&) = default;
};

struct SquareHighlights {
    std::vector<BoardSquare> lastMove;       // its source and destination
    std::optional<BoardSquare> checkedKing;  // the king it gives check to
    friend bool operator==(const SquareHighlights&, const SquareHighlights&) = default;
};

// "Paul Morphy (2690) – Duke Karl", the event, "21 June 1851 · 3+2", the
// opening: the lines PGN tags and the opening table give.
Card titleCard(const GameRecord& record);

// The title card of a clip, its last line the moves it shows: "moves 10–12",
// or "move 10" when it shows one.
Card clipTitleCard(const GameRecord& record, int firstMove, int lastMove);

// "1-0 · checkmate", "½-½ · stalemate", or the result or ending alone; no
// card for an unfinished game that did not end on the board.
Card resultCard(const GameRecord& record);

// The move in play from the tick its first entry is read until the next
// move starts, then the result once the replay has ended.
Card cardAtTick(const GameTimeline& timeline, const GameRecord* record, int64_t tick);

// The last move's squares from the tick it starts; the king it checks from
// the tick it has arrived.
SquareHighlights highlightsAtTick(const GameTimeline& timeline, int64_t tick);
