/*
 * Draws one overlaid frame. First the scene is rendered with its pieces moved to where natural
 * motion shows them, and the pieces are put back. Then, in order, the square marks, arrows, game
 * panels, caption card and comment are drawn over the frame, so each later layer covers the
 * earlier ones.
 */
#include "tools/overlay/overlaid_frame.h"

#include "render/render_frame.h"
#include "tools/overlay/draw_board_annotations.h"
#include "tools/overlay/draw_comment.h"
#include "tools/overlay/draw_game_panels.h"
#include "tools/overlay/draw_square_marks.h"
#include "tools/overlay/drawn_motion.h"

void drawOverlaidFrame(Scene& scene, const OverlayLook& look, int64_t tick, bool title)
{
    // Pieces are drawn where the move looks natural, shadow and mirror image
    // alike, then put back before the replay's next update reads them.
    const SavedPieces undrawn =
        look.timeline != nullptr ? applyDrawnMotion(drawnMotion(scene, *look.timeline, tick)) : SavedPieces{};
    // Without the frame rate, the viewer's "overlay" pass is left out of the render.
    if (look.frameRate)
        renderFrame(scene);
    else
        renderFrameWithout(scene, "overlay");
    // Pieces are restored right after rendering, before any overlay drawing, so the scene is left
    // as it was found.
    restoreDrawnMotion(undrawn);
    if (look.timeline == nullptr)
        return;
    // The marks meet the pieces through the frame's depth, as drawn.
    if (look.marks)
        drawSquareMarks(scene, highlightsAtTick(*look.timeline, tick));
    if (look.arrows)
        drawBoardAnnotations(scene, annotationsAtTick(*look.timeline, tick));
    if (look.record != nullptr)
        drawGamePanels(scene, look.panels, *look.timeline, *look.record, tick,
                       look.cardWidth > 0 ? look.cardWidth : scene.windowWidth);
    if (look.captions != nullptr) {
        // Outside the title, or with no record, the tick's own card is shown. For the title, the
        // look's own title card wins over the one made from the record.
        const Card card = !title || look.record == nullptr ? cardAtTick(*look.timeline, look.record, tick)
                          : look.title                     ? *look.title
                                                           : titleCard(*look.record);
        drawCaptionOver(*look.captions, card, look.cardWidth > 0 ? look.cardWidth : scene.windowWidth,
                        scene.windowWidth, scene.windowHeight);
    }
    // Comments are drawn only when there is a caption font to draw them with.
    if (look.captions != nullptr && look.comments != nullptr)
        drawComment(*look.captions, *look.comments, look, tick, title, scene.windowWidth, scene.windowHeight);
}
