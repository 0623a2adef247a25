#pragma once

#include "tools/presentation/game_record.h"
#include "tools/overlay/square_marks.h"

// The four colours of a study's arrows and squares, deep enough to read on
// the light squares and bright enough on the dark ones. Arrows are drawn
// nearly opaque; a square's tint lets its grain and the pieces' colours show.
MarkColour arrowColour(MarkColor color);
MarkColour squareMarkColour(MarkColor color);
