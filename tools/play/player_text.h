#pragma once

#include <string>

#include "tools/presentation/game_display.h"
#include "tools/presentation/game_record.h"

// "Tovarune — Paul Morphy – Duke Karl, Paris": the parts the game names;
// "Tovarune" alone for a bare move script.
std::string playerWindowTitle(const GameRecord* record);

// The card H shows: the keys and what they do.
Card keysCard();
