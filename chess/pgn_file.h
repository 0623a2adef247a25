#pragma once

#include "chess/pgn_reader.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tovarune::chess {

struct PgnFileGame {
    std::optional<PgnGame> game;
    std::string error;  // why there is no game, for the user
};

// Game `number` (counted from 1) of the PGN file at `path`, "-" for standard
// input, read without holding the games before it.
PgnFileGame readGame(const std::string& path, std::size_t number);

// Game `number` of a PGN text already read from the input messages call `name`.
PgnFileGame gameOfText(std::string_view text, const std::string& name, std::size_t number);

// The name messages give the input: the path, or "standard input" for "-".
std::string inputName(const std::string& path);

}  // namespace tovarune::chess
