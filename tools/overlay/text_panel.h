#pragma once

#include <string>
#include <vector>

#include "tools/overlay/caption.h"

// Text in a dark panel over a finished frame, each piece set where its
// layout puts it, some places marked brighter beneath the text.
struct PanelText {
    int x = 0, baselineY = 0;  // window pixels, origin at the top-left
    int width = 0;             // a wider text is set smaller, then cut short
    std::string text;
};

struct TextPanel {
    WindowRect rect;
    float opacity = 0.75f;
    int textSize = 12;
    std::vector<PanelText> texts;
    std::vector<WindowRect> marks;
};
