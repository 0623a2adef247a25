/*
 * Draws the evaluation bar and the players' panel for a tick over the board area. Layout comes
 * from layoutEvaluationBar and layoutPlayerPanel; this file supplies the text measuring and the GL
 * drawing. The bar's fills are opaque grey rectangles, while its label and the players' panel go
 * through drawTextPanel with the caption font, so without a font only the bar is drawn.
 */
#include "tools/overlay/draw_game_panels.h"

#include <GL/glew.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "tools/overlay/draw_caption.h"
#include "tools/overlay/gl_state_scope.h"
#include "tools/overlay/text_bitmap.h"
#include "tools/overlay/utf8.h"
#include "tools/overlay/window_pixels.h"

namespace {

constexpr float BAR_WHITE = 0.93f;
constexpr float BAR_BLACK = 0.16f;

// Measuring renders every glyph; the panel's few texts repeat frame after
// frame, so their widths are kept (by face file, size and text).
int measuredWidth(const Font& font, const std::string& text, int pixelSize, int limit)
{
    using Key = std::tuple<std::string, int, int, std::string>;
    // Shared by every call and every font, and cleared all at once when it reaches 512 entries
    // rather than dropping one entry at a time.
    static std::map<Key, int> widths;
    Key key{font.path, pixelSize, limit, text};
    if (const auto found = widths.find(key); found != widths.end())
        return found->second;
    if (widths.size() >= 512)
        widths.clear();
    const int width = measureText(font, decodeUtf8(text), pixelSize, limit);
    widths.emplace(std::move(key), width);
    return width;
}

void fillRect(const WindowRect& rect, float grey)
{
    if (rect.width <= 0 || rect.height <= 0)
        return;
    glColor4f(grey, grey, grey, 1);
    fillWindowRect(rect);
}

void drawBar(const EvaluationBarLayout& layout, int windowWidth, int windowHeight)
{
    const GlStateScope saved;
    startWindowPixels(windowWidth, windowHeight);
    // The bar is drawn opaque and untextured, so its fills are flat greys.
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    fillRect(layout.black, BAR_BLACK);
    fillRect(layout.white, BAR_WHITE);
}

}  // namespace

void drawGamePanels(const Scene& scene, const GamePanels& panels, const GameTimeline& timeline,
                    const GameRecord& record, int64_t tick, int areaWidth)
{
    areaWidth = std::clamp(areaWidth, 0, scene.windowWidth);
    const MeasureText measure = [&](const std::string& text, int pixelSize) {
        return measuredWidth(panels.font->regular, text, pixelSize, areaWidth);
    };
    // An empty MeasureText stands in for measuring when there is no font, so the bar can still be
    // laid out without one.
    const MeasureText none;
    const MeasureText& measured = panels.font != nullptr ? measure : none;
    if (panels.evaluation)
        if (const std::optional<EvaluationShown> shown = evaluationAtTick(timeline, record, tick)) {
            const EvaluationBarLayout layout =
                layoutEvaluationBar(*shown, panels.blackAtBottom, areaWidth, scene.windowHeight, measured);
            drawBar(layout, scene.windowWidth, scene.windowHeight);
            if (panels.font != nullptr)
                drawTextPanel(*panels.font, layout.label, scene.windowWidth, scene.windowHeight);
        }
    if (panels.font == nullptr)
        return;
    // The players' panel is all text, so it is reached only with a font and always uses the real
    // measuring.
    if (const std::optional<PlayerLines> lines = playerLinesAt(panels, timeline, record, scene, tick))
        drawTextPanel(*panels.font, layoutPlayerPanel(*lines, panels.blackAtBottom, areaWidth, scene.windowHeight,
                                                         panels.panelTop, measure),
                      scene.windowWidth, scene.windowHeight);
}
