#include "tools/record/paced_plan.h"

#include <algorithm>

#include "tools/presentation/move_comment.h"
#include "tools/record/shown_span.h"

namespace {

struct ShownMoves {
    std::size_t first = 0;
    std::size_t last = 0;  // inclusive; the moves are empty when the game has none
    bool toEnd = true;     // the final position is held at the end
    std::string_view introduction;  // on the title card
};

int64_t framesFor(double seconds, double framesPerSecond)
{
    return tickAt(seconds, framesPerSecond);
}

// The clock of the moves shown, with or without a title card before them.
PresentationClock pacedClock(const GameTimeline& timeline, const ShownMoves& shown, bool title, const MovePace& pace,
                             double framesPerSecond)
{
    PresentationClock clock;
    // Everything the moves before the first one shown set going has stopped;
    // a game from a set-up position starts once the set-up stands.
    const int64_t before = shown.first == 0 ? timeline.setupEndTick : moveSettledTick(timeline, shown.first - 1);
    const double reading = pace.readingRest ? readingSeconds(shown.introduction) : 0;
    addStill(clock, title ? framesFor(TITLE_SECONDS + reading, framesPerSecond) : 0, before, true);
    // A clip opens on the position the move before it reached, its comment
    // shown there: read as at that move's own rest.
    const double readingBefore =
        pace.readingRest && shown.first > 0 ? readingSeconds(timeline.moves[shown.first - 1].move.comment) : 0;
    addStill(clock, framesFor(pace.pauseSeconds + readingBefore, framesPerSecond), before);
    if (!timeline.moves.empty())
        addPacedMoves(clock, timeline, shown.first, shown.last, pace, framesPerSecond);
    if (shown.toEnd) {
        const int64_t reached = clock.spans.empty() ? before : clock.spans.back().toTick;
        addStill(clock, framesFor(TAIL_SECONDS, framesPerSecond), std::max(reached, timeline.lengthTicks));
    }
    return clock;
}

}  // namespace

RecordJobCheck planPacedFrames(RecordJob job, const RecordOptions& options, const GameTimeline& timeline,
                               bool titleCard, const MovePace& pace, std::string_view introduction)
{
    const double framesPerSecond = options.ticksPerSecond;
    ShownMoves shown;
    shown.introduction = introduction;
    shown.last = timeline.moves.empty() ? 0 : timeline.moves.size() - 1;
    const MovesAsked asked = movesAsked(options.fromMove, options.toMove, timeline);
    if (!asked.error.empty())
        return {job, asked.error, BAD_ARGUMENTS};
    shown.first = asked.first;
    if (asked.last) {
        shown.last = *asked.last;
        shown.toEnd = shown.last + 1 == timeline.moves.size();
    }
    // A game the replay could not finish is shown as far as it went only when asked to stop.
    shown.toEnd = shown.toEnd && timeline.finished;
    job.plan = {};
    if (job.kind == OutputKind::PngFile) {
        job.plan.clock = pacedClock(timeline, shown, titleCard, pace, framesPerSecond);
        return pickStill(job, options);
    }
    if (!timeline.finished && !options.endSeconds && !options.toMove)
        return {job, notFinishedError(), FAILED};
    job.plan.clock = pacedClock(timeline, shown, titleCard, pace, framesPerSecond);
    const int64_t clockEnd = clockFrames(job.plan.clock);
    const int64_t endFrame =
        options.endSeconds ? std::min(clockEnd, framesFor(*options.endSeconds, framesPerSecond)) : clockEnd;
    job.plan.clockStart = framesFor(options.startSeconds, framesPerSecond);
    if (job.plan.clockStart >= endFrame)
        return {job, startTooLate(static_cast<double>(endFrame) / framesPerSecond), FAILED};
    job.expectedFrames = endFrame - job.plan.clockStart;
    job.plan.toFrame = job.expectedFrames;
    return pickFrames(job, options);
}
