#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovarune::engine {

// The score of an "info" line, the side to move's.
struct UciScore {
    bool mate = false;  // value is moves to a mate, negative when the side to move is mated
    int value = 0;      // else centipawns
    bool bound = false; // a lowerbound or upperbound, not the search's settled value
};

// Past these a score means nothing more, and beyond them arithmetic on it
// (a change of side, a text with a sign) would overflow: an engine's or the
// cache's score is held within them.
constexpr int MOST_CENTIPAWNS = 100000;
constexpr int MOST_MATE_MOVES = 1000;

// `value` within the bounds of a mate distance or of centipawns.
int boundedScore(bool mate, int value);

// The score an "info" line gives for the engine's main line, bounded; nothing for an
// info line without one (currmove, string, nps) or for a second line of a
// multi-line search.
std::optional<UciScore> scoreOfInfo(std::string_view line);

// The move of a "bestmove" line, "e2e4" or "e7e8q"; empty when the engine has
// none ("(none)", "0000"); nothing when the line is not a bestmove line.
std::optional<std::string> moveOfBestMove(std::string_view line);

}  // namespace tovarune::engine
