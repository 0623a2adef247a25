#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovarune::chess {

struct TagPair {
    std::string name;
    std::string value;
};

// A flaw in a game's text. `ply` counts the main-line moves read before it.
struct PgnProblem {
    std::string message;
    std::size_t ply = 0;
};

struct PgnGame {
    std::vector<TagPair> tags;
    std::vector<std::string> moves;     // main-line moves as written, in order
    std::string result;                 // the movetext's closing marker; empty when missing
    std::optional<PgnProblem> problem;  // the first flaw met, if any
};

// Every game of a PGN text, in order. Comments, variations, numeric
// annotation glyphs and move numbers are dropped; moves are kept as written
// and judged later, against the position. Flaws in one game do not affect the
// others. Accepts CRLF line ends and a leading UTF-8 byte order mark.
std::vector<PgnGame> readPgn(std::string_view text);

// The value of the first tag with this name.
std::optional<std::string> tagValue(const PgnGame& game, std::string_view name);

}  // namespace tovarune::chess
