#pragma once

#include <cstdint>
#include <optional>

#include "tools/overlay/caption.h"
#include "tools/overlay/game_panels.h"
#include "tools/presentation/game_record.h"
#include "tools/presentation/game_timeline.h"

struct CaptionFont;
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

// What a tool's options ask to see over the game.
struct OverlayChoice {
    bool frameRate = false;
    bool marks = false;
    bool captions = false;
    bool comments = false;  // with the captions
    bool material = false;
    bool arrows = false;
    bool blackAtBottom = false;  // seen from Black's side
};

// The look of `timeline`'s game as chosen: a bare move script (no record)
// has no comments and no arrows; `font` sets the cards when captions are
// on and the panels' text always, and the evaluation bar and the clocks show
// whenever the game carries them.
OverlayLook overlayLookOf(const OverlayChoice& choice, const GameTimeline& timeline, const GameRecord* record,
                          CaptionFont* font, CommentCache* comments);
