// libFuzzer entry point for the caption text: the input is read as PGN, and
// each game's tags (the title card), result and moves go through the caption
// layout and the text fitting, as do the raw input bytes as one line. Every
// line must come out no wider than the window once cut, and be rasterised
// only as far as the window shows it. The comments, the introduction and
// the raw input are set in lines as comments are: no more lines than asked,
// none wider than the width.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "chess/game_conversion.h"
#include "chess/pgn_reader.h"
#include "tools/presentation/game_display.h"
#include "tools/game/game_record_of.h"
#include "tools/overlay/caption.h"
#include "tools/overlay/fit_text.h"
#include "tools/overlay/text_bitmap.h"
#include "tools/overlay/wrap_text.h"

namespace {

namespace chess = tovarune::chess;

struct Window {
    int width, height;
};

// A thumbnail, the recorder's default size and a wide screen.
constexpr Window WINDOWS[] = {{160, 120}, {1024, 768}, {2560, 1080}};

const Font& fontOf(FontWeight weight)
{
    static const std::optional<Font> regular = loadFirstFont(fontPaths(FontWeight::Regular));
    static const std::optional<Font> bold = loadFirstFont(fontPaths(FontWeight::Bold));
    if (!regular || !bold)
        std::abort();  // the harness tests nothing without the faces
    return weight == FontWeight::Bold ? *bold : *regular;
}

void drawLine(const std::string& text, FontWeight weight, int pixelSize, int fitWidth, int cutWidth)
{
    const FittedText fitted = fitText(fontOf(weight), text, pixelSize, fitWidth, cutWidth);
    const TextBitmap bitmap = rasteriseText(fontOf(weight), fitted.text, fitted.pixelSize);
    const bool cut = fitted.text != text;
    if (bitmap.width > cutWidth || fitted.pixelSize > pixelSize ||
        (cut && fitted.text.size() > 16 * static_cast<std::size_t>(cutWidth) + 16))
        std::abort();
}

void drawCard(const Card& card)
{
    for (const Window& window : WINDOWS) {
        const CaptionLayout layout = layoutCaption(card, window.width, window.height);
        for (std::size_t i = 0; i < layout.lines.size(); ++i)
            drawLine(card.lines.at(i), layout.lines[i].weight, layout.lines[i].pixelSize, layout.maxTextWidth,
                     window.width);
    }
}

void wrapComment(const std::string& text)
{
    constexpr std::size_t MOST_LINES = 4;
    for (const Window& window : WINDOWS) {
        const int width = window.width * 3 / 4;
        const int size = std::max(12, window.height / 25);
        const std::vector<WrappedLine> lines = wrapText(fontOf(FontWeight::Regular), text, size, width, MOST_LINES);
        if (lines.size() > MOST_LINES)
            std::abort();
        for (const WrappedLine& line : lines)
            if (rasteriseText(fontOf(FontWeight::Regular), line.text, size).width > width)
                std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    drawCard({CardKind::Title, {text}});
    wrapComment(text);
    for (const chess::PgnGame& game : chess::readPgn(text)) {
        const chess::Conversion conversion = chess::convertGame(game, 1);
        if (!conversion.game)
            continue;
        const GameRecord record = gameRecordOf(game, *conversion.game);
        drawCard(titleCard(record));
        drawCard(resultCard(record));
        wrapComment(record.introduction);
        for (const GameMove& move : record.moves) {
            drawCard({CardKind::Move, {moveCaption(move)}});
            wrapComment(move.comment);
        }
    }
    return 0;
}
