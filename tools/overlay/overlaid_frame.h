#pragma once

#include <cstdint>
#include <optional>

#include "tools/presentation/game_display.h"
#include "tools/presentation/game_timeline.h"
#include "scene/scene.h"
#include "tools/overlay/draw_caption.h"
#include "tools/overlay/game_panels.h"

struct CommentCache;

// How a tool shows the game: with or without the frame rate, the last
// move's squares and the cards of text.
struct OverlayLook {
    bool frameRate = false;
    bool marks = false;
    CaptionFont* captions = nullptr;  // null: no cards
    const GameTimeline* timeline = nullptr;
    const GameRecord* record = nullptr;  // null for a bare move script: no title or result
    std::optional<Card> title;           // unset: the game's own title card
    int cardWidth = 0;                   // cards over the window's left part this wide; 0: the whole window
    CommentCache* comments = nullptr;    // with captions, the game's comments; null: none
    GamePanels panels = {};              // the evaluation bar and the players' clocks and material
    bool arrows = false;                 // an annotated game's arrows and squares on the board
};

// The viewer's frame of the scene after `tick` update ticks, seen through
// the camera matrices the tool set, its pieces where natural motion draws
// them (drawn_motion.h; the scene is left as found), then the marks and the
// card of that tick (the title card instead when `title`) over it, in the
// back buffer.
void drawOverlaidFrame(Scene& scene, const OverlayLook& look, int64_t tick, bool title);
