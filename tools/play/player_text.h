#pragma once

#include <string>

#include "tools/presentation/game_display.h"
#include "tools/presentation/game_record.h"

// "Tovarune — Paul Morphy – Duke Karl, Paris": the parts the game names,
// each cut to 40 characters and the whole to 80 with an ellipsis;
// "Tovarune" alone for a bare move script.
std::string playerWindowTitle(const GameRecord* record);

// The card H shows: the keys and what they do.
Card keysCard();
