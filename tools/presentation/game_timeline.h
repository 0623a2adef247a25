#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/presentation/game_record.h"
#include "replay/replay_run.h"
#include "scene/board_square.h"
#include "scene/scene.h"

// When everything in a replay happens, found by running the real move
// reader and update at a steady rate without drawing. Tick t is the state
// after t update ticks; an entry "read on tick t" is read by the update that
// leads to state t, which is the first state showing its piece under way.

struct EntryTiming {
    std::size_t piece = 0;  // the piece it moves, as pieceNumbered counts them
    BoardSquare from;
    BoardSquare to;
    int64_t readTick = 0;
    int64_t stopTick = 0;        // the tick its piece arrives; readTick when not within the timeline
    int64_t captureEndTick = 0;  // the tick the piece it took left play; stopTick when it took none
};

struct TimelineMove {
    GameMove move;
    std::size_t firstEntry = 0;
    int64_t startTick = 0;  // its first entry's read tick
    int64_t endTick = 0;    // the next move's start, or the replay's end for the last
};

struct GameTimeline {
    float ticksPerSecond = 60;
    std::vector<EntryTiming> entries;
    std::vector<TimelineMove> moves;
    int64_t lengthTicks = 0;  // until the last piece has arrived and the last capture ended
    int64_t setupEndTick = 0;  // every set-up piece has arrived and every set-up capture ended; 0 without a set-up
    bool finished = false;    // false when the replay ran past the tick limit
};

// Runs the script through the replay. With the game's record, the entries
// after its set-up are grouped into its moves (a castling's two entries are
// one move); without it each entry that moved a piece is a move of its own,
// written as the script writes it ("e2 e4"). A `stop` that says so ends the
// run early, the timeline then cut short as at the tick limit.
GameTimeline buildTimeline(const std::string& scriptText, float ticksPerSecond, const GameRecord* record,
                           int64_t maxTicks, StopCheck stop = nullptr);

// The piece an entry moves: the white pieces counted first, then the black,
// in the order the board's set-up lists them; null past the last.
Piece* pieceNumbered(const Scene& scene, std::size_t index);

// Whether an entry's piece has arrived by a tick. A timeline cut short (a
// still, a part of a recording) does not know when a piece still under way
// at its end arrives, only that it has not by then.
bool hasArrived(const EntryTiming& entry, int64_t tick);

// The tick a move's last entry has arrived: the move stands complete;
// INT64_MAX when that is past the timeline's end.
int64_t arrivalTick(const GameTimeline& timeline, const TimelineMove& move);

// The index of the move in play at a tick: the last move that has started
// by then; nothing before the first move starts.
std::optional<std::size_t> moveAtTick(const GameTimeline& timeline, int64_t tick);

// The tick a move is shown at rest: its pieces have arrived and what it took
// has gone (or is a last speck as the next move starts); the replay's end
// for the last move.
int64_t moveSettledTick(const GameTimeline& timeline, std::size_t move);
