/*
 * Steps the player's pace by powers of two within the command line's ranges, and turns real time
 * into whole clock ticks.
 */
#include "tools/play/pace.h"

#include <cmath>
#include <cstdio>

#include "tools/cli/pace_options.h"

namespace {

bool inRange(const PlayerPace& pace)
{
    const double value = paceValue(pace);
    if (!pace.byMove)
        return value >= MIN_SPEED && value <= MAX_SPEED;
    // Example: a 2-second move at step 1 runs in 1 second; the rest shrinks by the same factor and
    // is checked against its own limit.
    return value >= MIN_MOVE_SECONDS && value <= MAX_MOVE_SECONDS &&
           pace.move.pauseSeconds / paceFactor(pace) <= MAX_PAUSE_SECONDS;
}

PlayerPace stepped(PlayerPace pace, int by)
{
    PlayerPace next = pace;
    next.step += by;
    return inRange(next) ? next : pace;
}

}  // namespace

double paceFactor(const PlayerPace& pace)
{
    return std::ldexp(1.0, pace.step);
}

double paceValue(const PlayerPace& pace)
{
    return pace.byMove ? pace.move.moveSeconds / paceFactor(pace) : pace.speed * paceFactor(pace);
}

PlayerPace fasterPace(PlayerPace pace)
{
    return stepped(pace, 1);
}

PlayerPace slowerPace(PlayerPace pace)
{
    return stepped(pace, -1);
}

std::string paceText(const PlayerPace& pace)
{
    char text[48];
    std::snprintf(text, sizeof text, pace.byMove ? "%g s a move" : "speed %gx", paceValue(pace));
    return text;
}

int64_t ticksDue(TickPacer& pacer, double seconds, double factor, double framesPerSecond)
{
    if (seconds > 0)
        pacer.owedTicks += seconds * factor * framesPerSecond;
    // Example at 60 frames and factor 1: 0.01 s owes 0.6 and gives 0 ticks; another 0.01 s makes
    // 1.2, giving 1 and keeping 0.2. A non-positive time adds nothing but still pays out what is
    // already owed.
    const double whole = std::floor(pacer.owedTicks);
    pacer.owedTicks -= whole;
    return static_cast<int64_t>(whole);
}
