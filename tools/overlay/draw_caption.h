#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/overlay/caption.h"
#include "tools/overlay/font.h"
#include "tools/overlay/text_panel.h"

// Captions over a finished frame. Typical use, once per recorded frame:
//
//     auto captions = loadCaptionFont();         // once, with a GL context
//     if (!captions) warn(FONT_MISSING_ADVICE);  // and record without them
//     renderFrame(scene);
//     drawCaption(*captions, {CardKind::Move, {"17. Rd8#"}}, width, height);
//     // read back or swap
//
// Each distinct line is rasterised once, at the pixel size the window asks
// for (smaller, or cut short, when the window is too narrow for it), and
// kept as a texture; drawing it again costs one textured quad.
struct CaptionFont {
    struct Key {
        FontWeight weight;
        int pixelSize;
        int fitWidth, cutWidth;
        std::string text;
        auto operator<=>(const Key&) const = default;
    };
    struct Texture {
        unsigned int name = 0;  // GL texture
        int width = 0, height = 0, baseline = 0;
        std::uint64_t lastUse = 0;
        int pixelSize = 0;  // the size the line was set at to fit
    };

    Font regular;
    Font bold;
    std::map<Key, Texture> textures;
    std::uint64_t draws = 0;
    int rasterisations = 0;  // lines turned into bitmaps so far

    CaptionFont(Font regularFont, Font boldFont) : regular(std::move(regularFont)), bold(std::move(boldFont)) {}
    CaptionFont(const CaptionFont&) = delete;
    CaptionFont& operator=(const CaptionFont&) = delete;
    ~CaptionFont();  // needs the GL context still current
};

// Textures kept at most; the least recently drawn goes first.
inline constexpr std::size_t CAPTION_TEXTURE_LIMIT = 64;

// DejaVu Sans, bold where found (else the regular face for both); null when
// no face is found.
std::unique_ptr<CaptionFont> loadCaptionFont();

// Draws the caption over the back buffer as it stands. GL state comes back
// as it was found, so the next frame draws as if nothing had been drawn.
void drawCaption(CaptionFont& font, const Card& caption, int windowWidth, int windowHeight);

// The same laid over the window's left `areaWidth` pixels only, as the
// player sets its cards over the board beside its move list.
void drawCaptionOver(CaptionFont& font, const Card& caption, int areaWidth, int windowWidth, int windowHeight);

// The panel, its marks and its text over the back buffer as it stands;
// GL state as found.
void drawTextPanel(CaptionFont& font, const TextPanel& panel, int windowWidth, int windowHeight);
