/*
 * Turns the three pace options into a PaceRequest and decides from it how a replay is timed. The
 * command line reader checks each value against the range in paceRows, so applyPaceOption can take
 * given.number as it stands. Once every option has been applied, paceConflict and pacedByMove
 * judge the finished request, and movePaceOf fills the unset seconds from MovePace's own defaults.
 */
#include "tools/cli/pace_options.h"

namespace {

constexpr std::string_view PACE = "Pace";

}  // namespace

std::vector<OptionRow> paceRows()
{
    return {
        {.name = "--move-time", .group = PACE, .help = "seconds each move takes, 0.1 to 10 (default 0.5)",
         .need = ValueNeed::Required, .valueName = "S", .kind = ValueKind::Real, .least = MIN_MOVE_SECONDS,
         .most = MAX_MOVE_SECONDS, .wants = "a number of seconds from 0.1 to 10"},
        {.name = "--pause", .group = PACE,
         .help = "seconds the position rests after each move, 0 to 10 (default 0.5)", .need = ValueNeed::Required,
         .valueName = "S", .kind = ValueKind::Real, .least = 0, .most = MAX_PAUSE_SECONDS,
         .wants = "a number of seconds from 0 to 10"},
        {.name = "--speed", .group = PACE,
         .help = "instead, the pieces' own pace: replay seconds per second shown, 0.25 to 16 (a move script's "
                 "default is 1); the replay ends in the same position at every speed",
         .need = ValueNeed::Required, .valueName = "X", .kind = ValueKind::Real, .least = MIN_SPEED,
         .most = MAX_SPEED, .wants = "a number from 0.25 to 16 (replay seconds per video second)"},
    };
}

bool applyPaceOption(const GivenOption& given, PaceRequest& request)
{
    // Each pace row is a Required Real, so number already holds the checked value; when an option
    // is given twice, the later one overwrites the earlier.
    if (isOption(given, "--move-time"))
        request.moveSeconds = given.number;
    else if (isOption(given, "--pause"))
        request.pauseSeconds = given.number;
    else if (isOption(given, "--speed"))
        request.speed = given.number;
    else
        return false;
    return true;
}

std::string paceConflict(const PaceRequest& request)
{
    // An optional<double> tests true when it is set, even to 0, so "--speed 2 --pause 0" is
    // refused as well.
    if (request.speed && (request.moveSeconds || request.pauseSeconds))
        return "--speed plays the moves at the pieces' own pace; it does not go with --move-time or --pause";
    return {};
}

bool pacedByMove(const PaceRequest& request, bool pgnGame)
{
    // Any set move time or pause, even 0, paces move by move; with neither, a PGN game is paced by
    // move unless --speed was given, and a bare script never is.
    if (request.moveSeconds || request.pauseSeconds)
        return true;
    return !request.speed && pgnGame;
}

MovePace movePaceOf(const PaceRequest& request)
{
    MovePace pace;
    // value_or keeps the value a fresh MovePace already holds for each field that was not asked
    // for.
    pace.moveSeconds = request.moveSeconds.value_or(pace.moveSeconds);
    pace.pauseSeconds = request.pauseSeconds.value_or(pace.pauseSeconds);
    return pace;
}
