#pragma once

#include <cstdint>

#include "tools/overlay/comment_layout.h"
#include "tools/overlay/draw_caption.h"
#include "tools/overlay/overlaid_frame.h"

// The comment commentPanelAt gives for the tick, over the back buffer as it
// stands, in the look's card area; GL state as found.
void drawComment(CaptionFont& font, CommentCache& cache, const OverlayLook& look, int64_t tick, bool title,
                 int windowWidth, int windowHeight);
