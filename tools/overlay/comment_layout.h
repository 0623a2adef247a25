#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/overlay/font.h"
#include "tools/overlay/overlaid_frame.h"
#include "tools/overlay/text_panel.h"
#include "tools/overlay/wrap_text.h"

// How a game's comments are set over a frame: a move's comment in a few
// lines on a translucent dark band just above the move's caption while the
// position rests, the game's introduction under the title card. The text is
// sized with the window's height, as the captions are; a comment's band is
// only as wide as its longest line, so the board stays in view around it,
// the introduction's continues the title card's.

inline constexpr std::size_t COMMENT_LINES = 3;
inline constexpr std::size_t INTRODUCTION_LINES = 4;

struct CommentStyle {
    int textSize = 12;  // pixel size
    int pitch = 16;     // baseline to baseline
    int padding = 6;    // around the lines, inside the band
    int textWidth = 1;  // the lines' greatest width
};

// The style for an area `areaWidth` wide in a window `windowHeight` high.
CommentStyle commentStyle(int areaWidth, int windowHeight);

// How many of `wanted` lines a band fits in `height` pixels.
std::size_t linesFitting(const CommentStyle& style, int height, std::size_t wanted);

// The band's height for so many lines.
int paragraphHeight(const CommentStyle& style, std::size_t lines);

enum class ParagraphBand {
    Fitted,  // as wide as the longest line, centred, the lines starting at its left edge
    Across,  // across the whole area, each line centred, continuing a card above it
};

// The lines in a band whose top is at `top`.
TextPanel paragraphPanel(const std::vector<WrappedLine>& lines, const CommentStyle& style, int areaWidth, int top,
                         float opacity, ParagraphBand band);

// Comments broken into lines, kept between frames: one held on screen is
// measured once, not on every frame.
struct CommentCache {
    struct Key {
        std::string text;
        int pixelSize;
        int width;
        std::size_t maxLines;
        auto operator<=>(const Key&) const = default;
    };
    std::map<Key, std::vector<WrappedLine>> wrapped;
};

// Texts kept at most; past that the cache starts over.
inline constexpr std::size_t COMMENT_CACHE_LIMIT = 16;

const std::vector<WrappedLine>& wrappedComment(CommentCache& cache, const Font& font, const std::string& text,
                                               const CommentStyle& style, std::size_t maxLines);

// The panel shown at a tick over the window's left `areaWidth` pixels: the
// comment of the move at rest above the card of that tick, or on a title
// frame the game's introduction under its own title card (a clip's title
// card has none); nothing when there is no text to show.
std::optional<TextPanel> commentPanelAt(CommentCache& cache, const Font& font, const OverlayLook& look, int64_t tick,
                                        bool title, int areaWidth, int windowHeight);
