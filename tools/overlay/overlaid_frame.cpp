#include "tools/overlay/overlaid_frame.h"

#include "render/render_frame.h"
#include "tools/overlay/draw_square_marks.h"

void drawOverlaidFrame(Scene& scene, const OverlayLook& look, int64_t tick, bool title)
{
    if (look.frameRate)
        renderFrame(scene);
    else
        renderFrameWithout(scene, "overlay");
    if (look.timeline == nullptr)
        return;
    if (look.marks)
        drawSquareMarks(scene, highlightsAtTick(*look.timeline, tick));
    if (look.captions != nullptr) {
        const Card card = !title || look.record == nullptr ? cardAtTick(*look.timeline, look.record, tick)
                          : look.title                     ? *look.title
                                                           : titleCard(*look.record);
        drawCaption(*look.captions, card, scene.windowWidth, scene.windowHeight);
    }
}
