#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/presentation/game_record.h"

// The side a player named on the command line had in a game, so a tool can
// show the game from that player's chair.
struct PlayerSideFound {
    std::optional<bool> white;  // unset when the name picks no one side
    std::string error;          // why, when unset
};

// Every word of `name` must be a word of the White or Black tag, case
// aside, for Latin letters with diacritics too: "carlsen" and "Magnus
// Carlsen" both find "Carlsen, Magnus", "élodie" finds "Élodie Müller". A
// name found on both sides, on neither, or a game without tags is an error
// naming the players (each name cut short and escaped, see messageText).
PlayerSideFound sideOfPlayer(const GameRecord* record, std::string_view name);

// Why the command line's camera and --for do not go together, or empty:
// --camera auto needs a name, and a name picks the side itself.
std::string cameraForConflict(bool cameraAuto, bool otherCamera, std::string_view forPlayer);
