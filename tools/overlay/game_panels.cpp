/*
 * Lays out, in window pixels, the evaluation bar down the board area's left edge and the players'
 * panel in its top-right corner. Every text width comes from the caller's MeasureText, so
 * placement matches how the text is drawn. playerLinesAt gathers the name, clock and material
 * strings for a tick. layoutPlayerPanel then sizes columns to the widest of those strings and
 * places each one.
 */
#include "tools/overlay/game_panels.h"

#include <algorithm>
#include <cmath>

#include "tools/overlay/longest_fit.h"
#include "tools/overlay/utf8.h"

namespace {

int edgeMargin(int windowHeight)
{
    // One ninetieth of the window height, at least 2: a 1080-pixel window gets 12.
    return std::max(2, windowHeight / 90);
}

// A line of text in a box `size` high: the baseline so its capitals sit in the middle.
int baselineIn(int top, int height, int size)
{
    // The line sits about 0.73 of its size above the baseline. With top 0, height 26 and size 20:
    // 20*73/100 = 14, and (26+14)/2 = 20.
    return top + (height + size * 73 / 100) / 2;
}

std::string materialText(const MaterialShown& material, bool white)
{
    const std::string balance = balanceText(material.balance, white);
    const std::string taken = takenSymbols(white ? material.whiteTook : material.blackTook, white);
    // A space joins the balance and the captured pieces only when both are present; otherwise
    // whichever one exists is returned alone.
    return balance.empty() || taken.empty() ? balance + taken : balance + " " + taken;
}

// The text cut short with an ellipsis to fit `width` at the size, rather than
// set smaller: a name in tiny type next to a clock in full size reads badly.
std::string cutToFit(const std::string& text, int width, int size, const MeasureText& measure)
{
    if (measure(text, size) <= width)
        return text;
    // Cutting is done on code points so a multibyte character is never split.
    const std::u32string points = decodeUtf8(text);
    const auto cut = [&](std::size_t length) { return encodeUtf8(points.substr(0, length)) + "\u2026"; };
    const auto fits = [&](std::size_t length) { return measure(cut(length), size) <= width; };
    // A character shorter at least; the ellipsis alone may not fit either.
    const std::size_t length = points.empty() ? 0 : longestFittingLength(points.size() - 1, fits);
    // When no shortened text fits, the ellipsis alone is tried. If even that is too wide, the name
    // is dropped entirely.
    return length > 0 || fits(0) ? cut(length) : std::string();
}

}  // namespace

EvaluationBarLayout layoutEvaluationBar(const EvaluationShown& shown, bool blackAtBottom, int areaWidth,
                                        int windowHeight, const MeasureText& measure)
{
    EvaluationBarLayout layout;
    // A zero or negative area or window gives an empty layout.
    if (areaWidth <= 0 || windowHeight <= 0)
        return layout;
    const int margin = edgeMargin(windowHeight);
    // The move's card along the bottom would cover the bar's end and its figure.
    const WindowRect card = layoutCaption({CardKind::Move, {"1. e4"}}, areaWidth, windowHeight).band;
    const int bottom = card.height > 0 ? card.y : windowHeight;
    // For a 1080-pixel window: margin 12, bar width 24, and the height runs from 12 down to 12
    // above the card.
    layout.bar = {margin, margin, std::max(6, windowHeight / 45), std::max(1, bottom - 2 * margin)};
    const WindowRect& bar = layout.bar;
    // A NaN share splits the bar evenly; any other value is clamped into 0..1.
    const double share = std::isnan(shown.whiteShare) ? 0.5 : std::clamp(shown.whiteShare, 0.0, 1.0);
    const int whiteHeight = static_cast<int>(std::lround(share * bar.height));
    // Black takes the remainder so the two parts always add up to the bar's height. With share 0.3
    // and height 1000, White gets 300 and Black 700.
    const int blackHeight = bar.height - whiteHeight;
    // Seen from Black's side, White's part runs from the top end.
    if (blackAtBottom) {
        layout.white = {bar.x, bar.y, bar.width, whiteHeight};
        layout.black = {bar.x, bar.y + whiteHeight, bar.width, blackHeight};
    } else {
        layout.black = {bar.x, bar.y, bar.width, blackHeight};
        layout.white = {bar.x, bar.y + blackHeight, bar.width, whiteHeight};
    }
    if (!measure || shown.label.empty())
        return layout;
    TextPanel& label = layout.label;
    label.textSize = std::max(9, windowHeight * 22 / 1000);
    label.opacity = 0.6f;
    const int padding = std::max(1, label.textSize / 4);
    const int textWidth = measure(shown.label, label.textSize);
    const int height = label.textSize * 13 / 10;
    // The figure goes at the bottom end when the side ahead is the side at the bottom. For
    // example, White ahead with White at the bottom (blackAtBottom false) puts it at the bottom.
    const bool atBottom = shown.whiteAhead != blackAtBottom;
    const int top = atBottom ? bar.y + bar.height - height : bar.y;
    // The label starts at the bar's right edge and is as wide as the text plus padding on each
    // side.
    label.rect = {bar.x + bar.width, top, textWidth + 2 * padding, height};
    label.texts.push_back({label.rect.x + padding, baselineIn(top, height, label.textSize), textWidth, shown.label});
    return layout;
}

std::optional<PlayerLines> playerLinesAt(const GamePanels& panels, const GameTimeline& timeline,
                                         const GameRecord& record, const Scene& scene, int64_t tick)
{
    PlayerLines lines;
    // Clocks show only if they are asked for and the record actually has them.
    lines.clocks = panels.clocks && hasClocks(record);
    lines.material = panels.material;
    if (!lines.clocks && !lines.material)
        return std::nullopt;
    lines.white.name = record.white.empty() ? "White" : record.white;
    lines.black.name = record.black.empty() ? "Black" : record.black;
    if (lines.clocks) {
        const ClocksShown clocks = clocksAtTick(timeline, tick);
        // A side with no known clock yet gets an empty string, and layoutPlayerPanel then places
        // nothing for it.
        lines.white.clock = clocks.white ? clockText(*clocks.white) : "";
        lines.black.clock = clocks.black ? clockText(*clocks.black) : "";
    }
    if (lines.material) {
        const MaterialShown material = materialShown(scene);
        lines.white.material = materialText(material, true);
        lines.black.material = materialText(material, false);
    }
    return lines;
}

TextPanel layoutPlayerPanel(const PlayerLines& lines, bool blackAtBottom, int areaWidth, int windowHeight,
                            int top, const MeasureText& measure)
{
    TextPanel panel;
    if (areaWidth <= 0 || windowHeight <= 0 || !measure)
        return panel;
    // For a 1080-pixel window: size 28, pitch 36, padding 14 and gap 14.
    const int size = std::max(10, windowHeight * 26 / 1000);
    const int pitch = size * 13 / 10;
    const int padding = size / 2;
    const int gap = size / 2;
    panel.textSize = size;
    panel.opacity = 0.6f;
    const auto widest = [&](const std::string& a, const std::string& b, const std::string& least) {
        return std::max({measure(a, size), measure(b, size), least.empty() ? 0 : measure(least, size)});
    };
    const int margin = edgeMargin(windowHeight);
    // Long names are cut short; the clocks and material always show.
    const int nameWidth = std::min(widest(lines.white.name, lines.black.name, ""), size * 8);
    // The clock column is at least as wide as "0:00", so it does not narrow while the clocks are
    // empty.
    const int clockWidth = lines.clocks ? widest(lines.white.clock, lines.black.clock, "0:00") : 0;
    const int materialWidth = lines.material ? widest(lines.white.material, lines.black.material, "") : 0;
    int width = 2 * padding + nameWidth;
    // Offsets are taken before each column is added. The clock starts one gap after the name
    // column's end: with padding 14 and names 200 wide, that is 14+200+14 = 228.
    const int clockX = width - padding + gap;
    if (clockWidth > 0)
        width += gap + clockWidth;
    const int materialX = width - padding + gap;
    if (materialWidth > 0)
        width += gap + materialWidth;
    // The panel never grows wider than the area minus both margins, and is at least 1 pixel wide.
    width = std::min(width, std::max(1, areaWidth - 2 * margin));
    // The panel is right-aligned within the area and pushed below `top` by the margin. Its height
    // is two rows plus padding.
    panel.rect = {std::max(0, areaWidth - margin - width), std::max(0, top) + margin, width, 2 * padding + 2 * pitch};
    const int right = panel.rect.x + panel.rect.width - padding;
    // The top line belongs to the side shown at the top of the board.
    const PlayerLine& upper = blackAtBottom ? lines.white : lines.black;
    const PlayerLine& lower = blackAtBottom ? lines.black : lines.white;
    for (const auto& [line, row] : {std::pair{&upper, 0}, std::pair{&lower, 1}}) {
        const int baseline = baselineIn(panel.rect.y + padding + row * pitch, pitch, size);
        const auto place = [&](int offset, int columnWidth, const std::string& text) {
            const int x = panel.rect.x + offset;
            // Each text is clipped to the panel's inner right edge. A column starting at or past
            // that edge is left out.
            const int fitted = std::min(columnWidth, right - x);
            if (!text.empty() && fitted > 0)
                panel.texts.push_back({x, baseline, fitted, text});
        };
        // Only names are shortened with an ellipsis; a clock or material string that is too wide
        // is only given the narrower width.
        place(padding, nameWidth, cutToFit(line->name, nameWidth, size, measure));
        if (clockWidth > 0)
            place(clockX, clockWidth, line->clock);
        if (materialWidth > 0)
            place(materialX, materialWidth, line->material);
    }
    return panel;
}
