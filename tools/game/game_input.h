#pragma once

#include <optional>
#include <string>

#include "chess/game_conversion.h"
#include "tools/presentation/game_record.h"

// The game a recording or the player shows: a move script, and when it came from a PGN
// game, that game's record for captions and marks.
struct GameInput {
    std::string scriptText;
    std::optional<GameRecord> record;
    // A PGN game's moves as played from its start, for an engine to analyse.
    tovarune::chess::Position start;
    std::vector<tovarune::chess::ConvertedMove> moves;
};

struct GameInputResult {
    std::optional<GameInput> input;
    std::string error;  // one line: the file, or the game, move number and move
};

// Whether a file holds PGN rather than a move script: its name ends in .pgn,
// or its text opens with a tag or a move number, or with a comment or an
// escape line, which no move script has.
bool looksLikePgn(const std::string& path, const std::string& text);

// What a missing or unreadable move script gives.
enum class MissingScript {
    Refused,
    RefusedNamingAllowEmpty,  // the refusal points to the tool's --allow-empty
    StartingPosition,         // an empty game
};

// Reads `path` once ("-" is standard input). A PGN file is converted in
// memory, game `game` of it; a move script is taken as it is.
GameInputResult loadGameInput(const std::string& path, int game, MissingScript missing);
