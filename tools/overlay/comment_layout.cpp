/*
 * Lays out a move's comment or a game's introduction as a paragraph panel sized from the window
 * height. commentStyle fixes the text size, pitch, padding and width, and linesFitting and
 * paragraphHeight convert between lines and pixels. wrappedComment wraps text through a bounded
 * cache, and paragraphPanel places the lines. commentPanelAt picks the text for a tick and sets it
 * just above the card's band, or below the title card's band for the introduction.
 */
#include "tools/overlay/comment_layout.h"

#include <algorithm>
#include <cmath>

#include "tools/presentation/move_comment.h"
#include "tools/overlay/caption.h"

namespace {

constexpr double COMMENT_EM = 0.04;  // of the window height; the move caption's is 0.06
constexpr int SMALLEST_SIZE = 12;
constexpr float COMMENT_OPACITY = 0.65f;       // darker than the move's band: smaller text over white pieces
constexpr float INTRODUCTION_OPACITY = 0.75f;  // as the title card's

}  // namespace

CommentStyle commentStyle(int areaWidth, int windowHeight)
{
    CommentStyle style;
    // At 1080 pixels high: 0.04 x 1080 = 43.2, so size 43, pitch 55 and padding 21.
    style.textSize = std::max(SMALLEST_SIZE, static_cast<int>(std::lround(COMMENT_EM * windowHeight)));
    style.pitch = style.textSize * 13 / 10;
    style.padding = style.textSize / 2;
    // A margin of an em on each side, clear of the window's edges.
    style.textWidth = std::max(1, areaWidth - 2 * style.textSize - 2 * style.padding);
    return style;
}

std::size_t linesFitting(const CommentStyle& style, int height, std::size_t wanted)
{
    // Counts only lines whose whole pitch fits inside the padding, kept between zero and wanted:
    // 400 pixels at pitch 55 with padding 21 gives (400 - 42) / 55 = 6.
    const int lines = (height - 2 * style.padding) / std::max(1, style.pitch);
    return std::min(wanted, static_cast<std::size_t>(std::max(0, lines)));
}

int paragraphHeight(const CommentStyle& style, std::size_t lines)
{
    // Three lines at pitch 55 with padding 21 take 207 pixels.
    return static_cast<int>(lines) * style.pitch + 2 * style.padding;
}

TextPanel paragraphPanel(const std::vector<WrappedLine>& lines, const CommentStyle& style, int areaWidth, int top,
                         float opacity, ParagraphBand band)
{
    TextPanel panel;
    panel.opacity = opacity;
    panel.textSize = style.textSize;
    int widest = 0;
    for (const WrappedLine& line : lines)
        widest = std::max(widest, std::min(line.width, style.textWidth));
    // An Across panel spans the whole area; a Fitted one is its widest line, capped at the text
    // width, plus padding on each side, and is centred.
    const int width = band == ParagraphBand::Across ? areaWidth : widest + 2 * style.padding;
    panel.rect = {(areaWidth - width) / 2, top, width, paragraphHeight(style, lines.size())};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineTop = top + style.padding + static_cast<int>(i) * style.pitch;
        // Set as the player's panel sets its rows: a capital's height centred in the pitch.
        const int baseline = lineTop + (style.pitch + style.textSize * 7 / 10) / 2;
        const int lineWidth = std::min(lines[i].width, style.textWidth);
        // Across centres each line on its own; Fitted lines all start at the panel's left padding.
        const int x = band == ParagraphBand::Across ? (areaWidth - lineWidth) / 2 : panel.rect.x + style.padding;
        panel.texts.push_back({x, baseline, style.textWidth, lines[i].text});
    }
    return panel;
}

const std::vector<WrappedLine>& wrappedComment(CommentCache& cache, const Font& font, const std::string& text,
                                               const CommentStyle& style, std::size_t maxLines)
{
    // The key holds everything the wrapping depends on except the font, so one text wrapped to
    // different widths or line caps gets separate entries.
    CommentCache::Key key{text, style.textSize, style.textWidth, maxLines};
    auto found = cache.wrapped.find(key);
    if (found == cache.wrapped.end()) {
        // At the limit the whole cache is emptied rather than one entry evicted, which also
        // invalidates references returned earlier.
        if (cache.wrapped.size() >= COMMENT_CACHE_LIMIT)
            cache.wrapped.clear();
        std::vector<WrappedLine> lines = wrapText(font, text, style.textSize, style.textWidth, maxLines);
        found = cache.wrapped.emplace(std::move(key), std::move(lines)).first;
    }
    return found->second;
}

namespace {

// The title card's band, as drawCaption lays it.
WindowRect titleBand(const OverlayLook& look, int areaWidth, int windowHeight)
{
    return layoutCaption(look.title ? *look.title : titleCard(*look.record), areaWidth, windowHeight).band;
}

std::optional<TextPanel> introductionPanel(CommentCache& cache, const Font& font, const OverlayLook& look,
                                           int areaWidth, int windowHeight)
{
    // Shown only when there is a record, no explicit title card and introduction text to show.
    if (look.record == nullptr || look.title || !hasShownText(look.record->introduction))
        return std::nullopt;
    const CommentStyle style = commentStyle(areaWidth, windowHeight);
    const WindowRect band = titleBand(look, areaWidth, windowHeight);
    // layoutCaption returns an empty band when the card has no kind or no lines, so a zero height
    // means no card above.
    const bool underCard = band.height > 0;
    const int top = underCard ? band.y + band.height : 0;
    const std::size_t most = linesFitting(style, windowHeight - top, INTRODUCTION_LINES);
    if (most == 0)
        return std::nullopt;
    const std::vector<WrappedLine>& lines = wrappedComment(cache, font, look.record->introduction, style, most);
    if (lines.empty())
        return std::nullopt;
    // Without a card the introduction stands alone in the middle.
    const int shownTop = underCard ? top : (windowHeight - paragraphHeight(style, lines.size())) / 2;
    return paragraphPanel(lines, style, areaWidth, shownTop, INTRODUCTION_OPACITY, ParagraphBand::Across);
}

}  // namespace

std::optional<TextPanel> commentPanelAt(CommentCache& cache, const Font& font, const OverlayLook& look, int64_t tick,
                                        bool title, int areaWidth, int windowHeight)
{
    if (look.timeline == nullptr || areaWidth <= 0 || windowHeight <= 0)
        return std::nullopt;
    if (title)
        return introductionPanel(cache, font, look, areaWidth, windowHeight);
    const std::string_view comment = commentAtTick(*look.timeline, tick);
    if (comment.empty())
        return std::nullopt;
    const CommentStyle style = commentStyle(areaWidth, windowHeight);
    // Just above the band of the card shown with it, else at the bottom.
    const CaptionLayout card = layoutCaption(cardAtTick(*look.timeline, look.record, tick), areaWidth, windowHeight);
    // At 1920 x 1080 with a one-line move card, the em is 65 and the band is 105 high at y 975. So
    // up to (975 - 42) / 55 = 16 lines fit above it before COMMENT_LINES caps them.
    const int bottom = card.band.height > 0 ? card.band.y : windowHeight;
    const std::size_t most = linesFitting(style, bottom, COMMENT_LINES);
    if (most == 0)
        return std::nullopt;
    const std::vector<WrappedLine>& lines = wrappedComment(cache, font, std::string(comment), style, most);
    if (lines.empty())
        return std::nullopt;
    return paragraphPanel(lines, style, areaWidth, bottom - paragraphHeight(style, lines.size()), COMMENT_OPACITY,
                          ParagraphBand::Fitted);
}
