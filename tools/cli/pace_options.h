#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/cli/option_table.h"
#include "tools/presentation/presentation_clock.h"

// The pace a tool was asked for: each move in a set time (--move-time,
// --pause), or the replay's own pace by distance (--speed). Whichever is not
// given follows the game: a PGN game is shown move by move, a bare move
// script as the viewer plays it.
struct PaceRequest {
    std::optional<double> moveSeconds;
    std::optional<double> pauseSeconds;
    std::optional<double> speed;
};

inline constexpr double MIN_SPEED = 0.25;
inline constexpr double MAX_SPEED = 16;

// --move-time S, --pause S, --speed X
std::vector<OptionRow> paceRows();

// Takes the option when it is one of the pace rows; false when it is not.
bool applyPaceOption(const GivenOption& given, PaceRequest& request);

// Empty, or why the request asks for two paces at once.
std::string paceConflict(const PaceRequest& request);

// Whether the moves are paced one by one for a game that is (or is not) from PGN.
bool pacedByMove(const PaceRequest& request, bool pgnGame);

// The move pace asked for, the defaults filling in what was not.
MovePace movePaceOf(const PaceRequest& request);
