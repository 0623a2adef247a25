#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "tools/presentation/clocks_shown.h"
#include "tools/presentation/evaluation_shown.h"
#include "tools/presentation/game_record.h"
#include "tools/presentation/material_shown.h"
#include "tools/overlay/caption.h"
#include "tools/overlay/text_panel.h"

struct CaptionFont;

// What a tool shows of the game beside the board: the evaluation bar along
// the board area's left edge, and a small panel in its top-right corner with
// each player's name, clock and material.
struct GamePanels {
    bool evaluation = false;     // the bar, when the game carries evaluations
    bool clocks = false;         // the clocks, when the game carries clock times
    bool material = false;       // what each side has taken and the points it is ahead
    bool blackAtBottom = false;  // seen from Black's side: White's share of the bar from the top
    CaptionFont* font = nullptr;  // for the panel and the bar's figure; null: the bar alone
    int panelTop = 0;             // the panel kept below this row (a tool's own panel above it)
};

// The bar's place and its split. White's part runs from the end nearer
// White's side of the board, the figure sits beside the winning end.
struct EvaluationBarLayout {
    WindowRect bar;
    WindowRect white;  // White's part of the bar
    WindowRect black;
    TextPanel label;   // the figure; empty without a measure of text
};

// Measures text at a pixel size, as it will be drawn.
using MeasureText = std::function<int(const std::string& text, int pixelSize)>;

// Down the area's left edge (the area the window's left `areaWidth` pixels),
// clear of the move card along the bottom.
EvaluationBarLayout layoutEvaluationBar(const EvaluationShown& shown, bool blackAtBottom, int areaWidth,
                                        int windowHeight, const MeasureText& measure);

// One line of the panel for each side.
struct PlayerLine {
    std::string name;
    std::string clock;     // empty: not shown or not known yet
    std::string material;  // "+2 ♞♟"; empty when level
};

// The lines at a tick for the parts asked for; nothing when none of them
// has anything to show for this game.
struct PlayerLines {
    PlayerLine white, black;
    bool clocks = false, material = false;  // the columns shown
};
std::optional<PlayerLines> playerLinesAt(const GamePanels& panels, const GameTimeline& timeline,
                                         const GameRecord& record, const Scene& scene, int64_t tick);

// The panel in the area's top-right corner: the side at the top of the view
// on the top line, the columns as wide as their widest text.
TextPanel layoutPlayerPanel(const PlayerLines& lines, bool blackAtBottom, int areaWidth, int windowHeight,
                            int top, const MeasureText& measure);
