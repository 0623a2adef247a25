#include "tools/presentation/presentation_clock.h"

#include <algorithm>
#include <cmath>

#include "tools/presentation/move_comment.h"

int64_t clockFrames(const PresentationClock& clock)
{
    int64_t frames = 0;
    for (const ClockSpan& span : clock.spans)
        frames += span.frames;
    return frames;
}

namespace {

int64_t tickInSpan(const ClockSpan& span, int64_t frame)
{
    // A span of a day of ticks times its frames would overflow 64 bits.
    const long double part = static_cast<long double>(frame) * static_cast<long double>(span.toTick - span.fromTick) /
                             static_cast<long double>(span.frames);
    return span.fromTick + static_cast<int64_t>(std::floor(part));
}

}  // namespace

ClockFrame clockFrame(const PresentationClock& clock, int64_t frame)
{
    ClockFrame last;
    for (const ClockSpan& span : clock.spans) {
        if (span.frames <= 0)
            continue;
        if (frame < span.frames)
            return {tickInSpan(span, std::max<int64_t>(frame, 0)), span.title};
        frame -= span.frames;
        last = {tickInSpan(span, span.frames - 1), span.title};
    }
    return last;
}

int64_t firstFrameAt(const PresentationClock& clock, int64_t tick)
{
    int64_t before = 0;
    for (const ClockSpan& span : clock.spans) {
        if (span.frames > 0 && tickInSpan(span, span.frames - 1) >= tick) {
            // The frames of a span show non-decreasing ticks: search them.
            int64_t low = 0;
            int64_t high = span.frames - 1;
            while (low < high) {
                const int64_t middle = low + (high - low) / 2;
                if (tickInSpan(span, middle) >= tick)
                    high = middle;
                else
                    low = middle + 1;
            }
            return before + low;
        }
        before += std::max<int64_t>(span.frames, 0);
    }
    return before;
}

void addStill(PresentationClock& clock, int64_t frames, int64_t tick, bool title)
{
    if (frames > 0)
        clock.spans.push_back({frames, tick, tick, title});
}

void addRun(PresentationClock& clock, int64_t fromTick, int64_t toTick)
{
    if (toTick > fromTick)
        clock.spans.push_back({toTick - fromTick, fromTick, toTick, false});
}

namespace {

// The tick a move is first seen under way. En passant's first entry walks
// the taken pawn back onto the square the capture lands on, a step the tools
// never show (the pawn is drawn where it stood): its time starts with the
// capture itself.
int64_t motionStart(const GameTimeline& timeline, std::size_t move)
{
    const TimelineMove& played = timeline.moves[move];
    if (isEnPassant(played.move) && played.firstEntry + 1 < timeline.entries.size())
        return timeline.entries[played.firstEntry + 1].readTick;
    return played.startTick;
}

}  // namespace

void addPacedMoves(PresentationClock& clock, const GameTimeline& timeline, std::size_t first, std::size_t last,
                   const MovePace& pace, double framesPerSecond)
{
    const int64_t motionFrames = std::max<int64_t>(1, std::llround(pace.moveSeconds * framesPerSecond));
    const int64_t restFrames = std::max<int64_t>(0, std::llround(pace.pauseSeconds * framesPerSecond));
    int64_t reached = clock.spans.empty() ? 0 : clock.spans.back().toTick;
    for (std::size_t move = first; move <= last && move < timeline.moves.size(); ++move) {
        const int64_t from = std::max(motionStart(timeline, move), reached);
        reached = std::max(moveSettledTick(timeline, move), from);
        clock.spans.push_back({motionFrames, from, reached, false});
        const double reading = pace.readingRest ? readingSeconds(timeline.moves[move].move.comment) : 0;
        addStill(clock, restFrames + std::llround(reading * framesPerSecond), reached);
    }
}
