#pragma once

#include <optional>
#include <string>

#include "replay/game_record.h"

// The game a recording or the player shows: a move script, and when it came from a PGN
// game, that game's record for captions and marks.
struct GameInput {
    std::string scriptText;
    std::optional<GameRecord> record;
};

struct GameInputResult {
    std::optional<GameInput> input;
    std::string error;  // one line: the file, or the game, move number and move
};

// Whether a file holds PGN rather than a move script: its name ends in .pgn,
// or its text opens with a tag or a move number.
bool looksLikePgn(const std::string& path, const std::string& text);

// Reads `path` once ("-" is standard input). A PGN file is converted in
// memory, game `game` of it; a move script is taken as it is. A missing or
// unreadable script is an error unless allowEmpty, which records the
// starting position.
GameInputResult loadGameInput(const std::string& path, int game, bool allowEmpty);
