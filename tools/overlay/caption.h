#pragma once

#include <string>
#include <vector>

#include "tools/presentation/game_display.h"
#include "tools/overlay/font.h"

// How the tools set a card over a finished frame: the move just played
// ("17. Rd8#", "16... Qe6") in a band along the bottom, and the result
// ("1-0 · checkmate") there too, on a darker band, so the final position
// stays in view; a title card ("White – Black", the event, the date)
// centred over a darker band.

// A rectangle in window pixels, origin at the top-left corner.
struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct CaptionLineLayout {
    FontWeight weight = FontWeight::Regular;
    int pixelSize = 0;
    int baselineY = 0;  // the line is centred across the window on this baseline
};

struct CaptionLayout {
    WindowRect band;
    float bandOpacity = 0;
    int maxTextWidth = 0;  // a wider line is set again at a smaller size
    std::vector<CaptionLineLayout> lines;
};

// Sizes follow the window's height, so a caption reads the same at 640 x 360
// as at 1920 x 1080: the move text's em is 6 % of the height (its capitals
// about 4.5 %).
CaptionLayout layoutCaption(const Card& caption, int windowWidth, int windowHeight);

// A title card's first line, the players, is its largest: when it had to be
// set smaller to fit (at `firstLineSize` pixels), the other lines are set at
// most this large, in the same proportion to it as the layout gives.
int largestTitleDetailSize(int firstLineSize);
