/*
 * Draws the comment commentPanelAt gives for the tick, using the regular face.
 */
#include "tools/overlay/draw_comment.h"

#include <algorithm>

void drawComment(CaptionFont& font, CommentCache& cache, const OverlayLook& look, int64_t tick, bool title,
                 int windowWidth, int windowHeight)
{
    // A card width of zero or less means the whole window; either way the width is clamped to the
    // window.
    const int areaWidth = std::clamp(look.cardWidth > 0 ? look.cardWidth : windowWidth, 0, windowWidth);
    if (const std::optional<TextPanel> panel =
            commentPanelAt(cache, font.regular, look, tick, title, areaWidth, windowHeight))
        drawTextPanel(font, *panel, windowWidth, windowHeight);
}
