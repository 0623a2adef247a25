#include "tools/play/player_clock.h"

#include <algorithm>
#include <cmath>

namespace {

// The frames where each move starts and comes to rest, found on the clock
// itself, so they are right for whichever way it was built.
PlayerClock finished(PresentationClock clock, const GameTimeline& timeline, double framesPerSecond)
{
    const int64_t end = clock.spans.empty() ? 0 : clock.spans.back().toTick;
    // One frame holds the final position: a span's own last frame stops short of it.
    addStill(clock, 1, std::max(end, timeline.lengthTicks));
    PlayerClock played;
    played.framesPerSecond = framesPerSecond;
    for (std::size_t move = 0; move < timeline.moves.size(); ++move) {
        played.moveStarts.push_back(firstFrameAt(clock, timeline.moves[move].startTick));
        played.settledAfter.push_back(firstFrameAt(clock, moveSettledTick(timeline, move)));
    }
    played.lastFrame = clockFrames(clock) - 1;
    played.clock = std::move(clock);
    return played;
}

}  // namespace

PlayerClock movePacedClock(const GameTimeline& timeline, const MovePace& pace)
{
    PresentationClock clock;
    // The start keeps a frame of its own even without a pause, so it is not
    // taken for the first move under way. A game from a set-up position
    // starts once the set-up stands; the set-up itself is never shown.
    addStill(clock, std::max<int64_t>(1, std::llround(pace.pauseSeconds * MOVE_CLOCK_FRAMES_PER_SECOND)),
             timeline.setupEndTick);
    // Likewise each position after a move rests at least a frame, so it is
    // not taken for the next move under way.
    MovePace resting = pace;
    resting.pauseSeconds = std::max(pace.pauseSeconds, 1 / MOVE_CLOCK_FRAMES_PER_SECOND);
    if (!timeline.moves.empty())
        addPacedMoves(clock, timeline, 0, timeline.moves.size() - 1, resting, MOVE_CLOCK_FRAMES_PER_SECOND);
    return finished(std::move(clock), timeline, MOVE_CLOCK_FRAMES_PER_SECOND);
}

PlayerClock replayPacedClock(const GameTimeline& timeline, double speed)
{
    PresentationClock clock;
    addRun(clock, timeline.setupEndTick, timeline.lengthTicks);
    return finished(std::move(clock), timeline, timeline.ticksPerSecond * speed);
}

int64_t tickAtFrame(const PlayerClock& clock, int64_t frame)
{
    return clockFrame(clock.clock, frame).tick;
}

namespace {

std::optional<std::size_t> lastAtOrBefore(const std::vector<int64_t>& frames, int64_t frame)
{
    const auto after = std::upper_bound(frames.begin(), frames.end(), frame);
    if (after == frames.begin())
        return std::nullopt;
    return static_cast<std::size_t>(after - frames.begin() - 1);
}

}  // namespace

std::optional<std::size_t> moveAtFrame(const PlayerClock& clock, int64_t frame)
{
    return lastAtOrBefore(clock.moveStarts, frame);
}

std::optional<std::size_t> positionAtFrame(const PlayerClock& clock, int64_t frame)
{
    return lastAtOrBefore(clock.settledAfter, frame);
}

int64_t positionFrame(const PlayerClock& clock, std::optional<std::size_t> afterMove)
{
    return afterMove ? clock.settledAfter[*afterMove] : 0;
}
