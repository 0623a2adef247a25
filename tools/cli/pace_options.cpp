#include "tools/cli/pace_options.h"

#include "tools/cli/argument_reader.h"

#include <cstdio>

namespace {

std::string parseSecondsIn(std::string_view name, std::string_view text, double least, double most,
                           std::optional<double>& seconds)
{
    const std::optional<double> value = inRange(parseRealNumber(text), least, most);
    if (!value) {
        char range[64];
        std::snprintf(range, sizeof range, "%g to %g", least, most);
        return std::string(name) + " wants a number of seconds from " + range + ", not '" + std::string(text) + "'";
    }
    seconds = *value;
    return {};
}

}  // namespace

std::string parseSpeed(std::string_view text, PaceRequest& request)
{
    const std::optional<double> value = inRange(parseRealNumber(text), MIN_SPEED, MAX_SPEED);
    if (!value)
        return "--speed wants a number from 0.25 to 16 (replay seconds per video second), not '" +
               std::string(text) + "'";
    request.speed = *value;
    return {};
}

std::string parseMoveTime(std::string_view text, PaceRequest& request)
{
    return parseSecondsIn("--move-time", text, MIN_MOVE_SECONDS, MAX_MOVE_SECONDS, request.moveSeconds);
}

std::string parsePause(std::string_view text, PaceRequest& request)
{
    return parseSecondsIn("--pause", text, 0, MAX_PAUSE_SECONDS, request.pauseSeconds);
}

std::string paceConflict(const PaceRequest& request)
{
    if (request.speed && (request.moveSeconds || request.pauseSeconds))
        return "--speed plays the moves at the pieces' own pace; it does not go with --move-time or --pause";
    return {};
}

bool pacedByMove(const PaceRequest& request, bool pgnGame)
{
    if (request.moveSeconds || request.pauseSeconds)
        return true;
    return !request.speed && pgnGame;
}

MovePace movePaceOf(const PaceRequest& request)
{
    MovePace pace;
    pace.moveSeconds = request.moveSeconds.value_or(pace.moveSeconds);
    pace.pauseSeconds = request.pauseSeconds.value_or(pace.pauseSeconds);
    return pace;
}
