#include "tools/overlay/caption.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double MOVE_EM = 0.06;     // of the window height
constexpr int SMALLEST_EM = 12;      // still legible in a thumbnail-sized window
constexpr double LINE_PITCH = 1.3;   // baseline to baseline, in ems of the line
constexpr double CAP_HEIGHT = 0.73;  // DejaVu Sans capitals, in ems
constexpr double TITLE_FIRST = 1.2;  // a title card's lines, in ems of the move text
constexpr double TITLE_REST = 0.85;

struct LineStyle {
    FontWeight weight;
    double scale;  // of the move text's em
};

// The first line carries the news; the rest are set smaller.
LineStyle lineStyle(CardKind kind, std::size_t line)
{
    switch (kind) {
    case CardKind::Move:
        return {FontWeight::Bold, 1.0};
    case CardKind::Title:
        return line == 0 ? LineStyle{FontWeight::Bold, TITLE_FIRST} : LineStyle{FontWeight::Regular, TITLE_REST};
    case CardKind::Result:
        return line == 0 ? LineStyle{FontWeight::Bold, 1.0} : LineStyle{FontWeight::Regular, 0.85};
    case CardKind::None:
        break;
    }
    return {FontWeight::Regular, 1.0};
}

}  // namespace

CaptionLayout layoutCaption(const Card& caption, int windowWidth, int windowHeight)
{
    CaptionLayout layout;
    if (caption.kind == CardKind::None || caption.lines.empty() || windowWidth <= 0 || windowHeight <= 0)
        return layout;
    const int em = std::max(SMALLEST_EM, static_cast<int>(std::lround(MOVE_EM * windowHeight)));

    // Lines from the top of the text block: each baseline sits one pitch of
    // its own line below the previous one, the first a capital's height down.
    int blockHeight = 0;
    for (std::size_t i = 0; i < caption.lines.size(); ++i) {
        const LineStyle style = lineStyle(caption.kind, i);
        const int size = std::max(SMALLEST_EM, static_cast<int>(std::lround(em * style.scale)));
        const int drop = i == 0 ? static_cast<int>(std::lround(CAP_HEIGHT * size))
                                : static_cast<int>(std::lround(LINE_PITCH * size));
        blockHeight += drop;
        layout.lines.push_back({style.weight, size, blockHeight});
    }

    // The move and the result sit in the bottom band, leaving the board in
    // view; the title card is centred over the starting position.
    const bool bottom = caption.kind != CardKind::Title;
    const int padding = static_cast<int>(std::lround(em * (bottom ? 0.45 : 0.9)));
    const int bandHeight = std::min(windowHeight, blockHeight + 2 * padding);
    const int bandY = bottom ? windowHeight - bandHeight : (windowHeight - bandHeight) / 2;
    layout.band = {0, bandY, windowWidth, bandHeight};
    layout.bandOpacity = caption.kind == CardKind::Move ? 0.55f : 0.75f;
    layout.maxTextWidth = std::max(1, windowWidth - 2 * em);
    const int textTop = bandY + (bandHeight - blockHeight) / 2;
    for (CaptionLineLayout& line : layout.lines)
        line.baselineY += textTop;
    return layout;
}

int largestTitleDetailSize(int firstLineSize)
{
    return std::max(1, static_cast<int>(std::lround(firstLineSize * TITLE_REST / TITLE_FIRST)));
}
