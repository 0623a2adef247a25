#include "tools/presentation/evaluation_shown.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Past this the curve is flat to the last pixel, and an absurd figure stays
// a short label.
constexpr double PAWN_CAP = 99.99;

struct Judged {
    MoveEvaluation evaluation;
    std::optional<bool> matedByWhite;
    std::string label;  // in place of the evaluation's own: the result of a finished game
};

// The evaluation standing after the first `played` moves: the last one given
// by then, else the starting position's, else even. The board a game ends on
// speaks for itself: mate is the mover's, stalemate is even, whatever was
// given before.
std::optional<Judged> standingAfter(const GameTimeline& timeline, const GameRecord& record, std::size_t played)
{
    // The record's own moves: an engine's analysis may fill them in after the
    // timeline has copied them.
    const bool recorded = record.moves.size() >= timeline.moves.size();
    if (played > 0 && played == timeline.moves.size() && timeline.finished) {
        const bool white = timeline.moves[played - 1].move.white;
        if (record.ending == "checkmate")
            return Judged{{true, 0, 0}, white, white ? "1-0" : "0-1"};
        if (record.ending == "stalemate")
            return Judged{{false, 0, 0}, white, "\u00bd-\u00bd"};
    }
    for (std::size_t i = std::min(played, timeline.moves.size()); i > 0; --i)
        if (const GameMove& move = recorded ? record.moves[i - 1] : timeline.moves[i - 1].move; move.evaluation)
            return Judged{*move.evaluation, move.white, {}};
    if (record.startEvaluation)
        return Judged{*record.startEvaluation, std::nullopt, {}};
    return std::nullopt;
}

EvaluationShown shownOf(const std::optional<Judged>& judged)
{
    if (!judged)
        return {0.5, evaluationLabel({}), true};
    const double share = whiteShareOf(judged->evaluation, judged->matedByWhite);
    const MoveEvaluation& e = judged->evaluation;
    const bool whiteAhead = e.mate ? (e.mateIn != 0 ? e.mateIn > 0 : share >= 0.5) : !(e.pawns < 0);
    return {share, judged->label.empty() ? evaluationLabel(e) : judged->label, whiteAhead};
}

double eased(double t)
{
    return t * t * (3 - 2 * t);
}

}  // namespace

double whiteShareOf(const MoveEvaluation& evaluation, std::optional<bool> matedByWhite)
{
    if (evaluation.mate) {
        if (evaluation.mateIn == 0)
            return matedByWhite ? (*matedByWhite ? 1.0 : 0.0) : 0.5;
        return evaluation.mateIn > 0 ? 1.0 : 0.0;
    }
    if (std::isnan(evaluation.pawns))
        return 0.5;
    const double centipawns = std::clamp(evaluation.pawns, -PAWN_CAP, PAWN_CAP) * 100;
    return 0.5 + 0.5 * (2 / (1 + std::exp(-0.00368208 * centipawns)) - 1);
}

std::string evaluationLabel(const MoveEvaluation& evaluation)
{
    if (evaluation.mate)
        return "#" + std::to_string(evaluation.mateIn);
    const double pawns = std::isnan(evaluation.pawns) ? 0 : std::clamp(evaluation.pawns, -PAWN_CAP, PAWN_CAP);
    char text[16];
    std::snprintf(text, sizeof text, "%+.2f", pawns);
    const std::string label = text;
    // What rounds to nothing is even, neither side's.
    return label == "+0.00" || label == "-0.00" ? "0.00" : label;
}

bool hasEvaluations(const GameRecord& record)
{
    return record.startEvaluation ||
           std::any_of(record.moves.begin(), record.moves.end(), [](const GameMove& m) { return m.evaluation; });
}

std::optional<EvaluationShown> evaluationAtTick(const GameTimeline& timeline, const GameRecord& record,
                                                int64_t tick)
{
    if (!hasEvaluations(record))
        return std::nullopt;
    const std::optional<std::size_t> move = moveAtTick(timeline, tick);
    if (!move)
        return shownOf(standingAfter(timeline, record, 0));
    const EvaluationShown after = shownOf(standingAfter(timeline, record, *move + 1));
    const TimelineMove& played = timeline.moves[*move];
    const int64_t arrival = arrivalTick(timeline, played);
    if (tick >= arrival)
        return after;
    const EvaluationShown before = shownOf(standingAfter(timeline, record, *move));
    // A move whose arrival lies past a timeline cut short is shown as it
    // started: how far along it is cannot be known.
    if (arrival == INT64_MAX || arrival <= played.startTick)
        return before;
    const double t = static_cast<double>(tick - played.startTick) / static_cast<double>(arrival - played.startTick);
    EvaluationShown shown = t < 0.5 ? before : after;
    shown.whiteShare = before.whiteShare + (after.whiteShare - before.whiteShare) * eased(std::clamp(t, 0.0, 1.0));
    return shown;
}
