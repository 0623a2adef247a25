#include "tools/game/analysis_record.h"

#include <algorithm>

#include "tools/game/game_record_of.h"

using tovarune::engine::Evaluation;
using tovarune::engine::GameAnalysis;
using tovarune::engine::Judgement;
using tovarune::engine::judgementNag;
using tovarune::engine::MoveVerdict;

namespace {

MoveEvaluation moveEvaluation(const Evaluation& evaluation)
{
    if (evaluation.mate)
        return {true, 0, evaluation.value};
    return {false, evaluation.value / 100.0, 0};
}

bool hasNag(const GameMove& move, int least, int most)
{
    return std::any_of(move.nags.begin(), move.nags.end(), [&](int nag) { return nag >= least && nag <= most; });
}

// "?" or "??": a mark that agrees with an engine's mistake or blunder.
bool markedAsError(const GameMove& move)
{
    return std::find(move.nags.begin(), move.nags.end(), 2) != move.nags.end() ||
           std::find(move.nags.begin(), move.nags.end(), 4) != move.nags.end();
}

}  // namespace

void addAnalysis(GameRecord& record, const GameAnalysis& analysis)
{
    if (analysis.positions.size() != record.moves.size() + 1 || analysis.moves.size() != record.moves.size())
        return;
    if (!record.startEvaluation && analysis.positions[0].evaluation)
        record.startEvaluation = moveEvaluation(*analysis.positions[0].evaluation);
    for (std::size_t k = 0; k < record.moves.size(); ++k) {
        GameMove& move = record.moves[k];
        if (!move.evaluation && analysis.positions[k + 1].evaluation)
            move.evaluation = moveEvaluation(*analysis.positions[k + 1].evaluation);
        const MoveVerdict& verdict = analysis.moves[k];
        // The annotator's own mark stands, and so does what it says: a
        // better move is shown only against a move it left unmarked or
        // called a mistake or blunder too.
        const bool ownMark = hasNag(move, 1, 6);
        if (const int nag = judgementNag(verdict.judgement); nag != 0 && !ownMark)
            move.nags.push_back(nag);
        if (verdict.judgement >= Judgement::Mistake && verdict.better && (!ownMark || markedAsError(move)))
            move.better = ArrowMark{MarkColor::Blue, boardSquareOf(verdict.better->from),
                                      boardSquareOf(verdict.better->to)};
    }
}
