/*
 * Turns a tool's choices into an OverlayLook. The look keeps pointers to the timeline, record,
 * font and comments, so those must outlive it.
 */
#include "tools/overlay/overlay_look.h"

OverlayLook overlayLookOf(const OverlayChoice& choice, const GameTimeline& timeline, const GameRecord* record,
                          CaptionFont* font, CommentCache* comments)
{
    OverlayLook look;
    look.frameRate = choice.frameRate;
    look.marks = choice.marks;
    look.captions = choice.captions ? font : nullptr;
    look.timeline = &timeline;
    look.record = record;
    // Comments need captions turned on, comments asked for, and a record.
    look.comments = choice.captions && choice.comments && record != nullptr ? comments : nullptr;
    // The evaluation bar and clocks are always requested here; they appear only when the game
    // carries them. panelTop stays 0.
    look.panels = {true, true, choice.material, choice.blackAtBottom, font};
    look.arrows = choice.arrows && record != nullptr;
    return look;
}
