#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tools/presentation/game_record.h"
#include "tools/presentation/game_timeline.h"

// The evaluation bar beside the board at a tick: how much of it is White's
// and the figure written at its winning end. Plain data; drawing is elsewhere.
struct EvaluationShown {
    double whiteShare = 0.5;  // 0 (Black wins) .. 1 (White wins)
    std::string label;        // "+0.35", "-1.20", "#3", "#-3"
    bool whiteAhead = true;   // the label's end: White's, or Black's
    friend bool operator==(const EvaluationShown&, const EvaluationShown&) = default;
};

// White's share of the bar: the usual win-chance curve of the centipawns, all
// or nothing for a mate. A mate in none (the mover has just mated) is the
// mover's, White's when `matedByWhite`; with no mover known it counts as even.
double whiteShareOf(const MoveEvaluation& evaluation, std::optional<bool> matedByWhite = std::nullopt);

// "+0.35", "-1.20", "0.00", "#3", "#-3".
std::string evaluationLabel(const MoveEvaluation& evaluation);

// Whether the game carries an evaluation anywhere: else there is no bar.
bool hasEvaluations(const GameRecord& record);

// The bar at a tick: at rest the value after the move in play (the last one
// given up to it, a move without one keeping it), during a move's motion
// eased from the value before to the one after; before the first move the
// starting position's, else even; on the position a game ends on, mate is the
// mover's ("1-0", "0-1") and stalemate even. Nothing when the game has no
// evaluation.
std::optional<EvaluationShown> evaluationAtTick(const GameTimeline& timeline, const GameRecord& record,
                                                int64_t tick);
