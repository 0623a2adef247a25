/*
 * Draws caption cards and text panels over the finished frame, in window pixels. Each line is
 * fitted and rasterised once, uploaded as an alpha texture and kept in the CaptionFont's map under
 * its weight, asked size, widths and text; drawing it again only binds that texture and draws one
 * quad. Every draw advances the font's draw counter and stamps each texture it uses with it, then
 * evicts the least recently stamped textures down to the limit. Both drawing entry points save GL
 * state in a scope, lay the dark band first, then the text tinted grey.
 */
#include "tools/overlay/draw_caption.h"

#include <GL/glew.h>

#include <algorithm>
#include <limits>

#include "tools/overlay/fit_text.h"
#include "tools/overlay/gl_state_scope.h"
#include "tools/overlay/text_bitmap.h"
#include "tools/overlay/window_pixels.h"

namespace {

constexpr float TEXT_GREY = 0.96f;  // a touch below white, softer on video

CaptionFont::Texture uploadText(const TextBitmap& bitmap, int pixelSize)
{
    // The size stored is the one fitText settled on, which may be below the size asked for;
    // lastUse starts at zero and fittedText stamps it as soon as the texture is stored.
    CaptionFont::Texture texture{0, bitmap.width, bitmap.height, bitmap.baseline, 0, pixelSize};
    glGenTextures(1, &texture.name);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    // Drawn one texel to one pixel: nearest sampling keeps the glyphs exact.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Coverage rows are packed bytes with no padding, so alignment, row length and skips are set
    // explicitly rather than taken from whatever pixel-store state is current.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    // Coverage goes into alpha only, so under GL_MODULATE the drawing colour gives the grey and
    // the coverage gives the alpha.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, bitmap.width, bitmap.height, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 bitmap.coverage.data());
    return texture;
}

void dropLeastRecent(CaptionFont& font)
{
    // Runs after a draw, so the lines just drawn carry the newest stamp and go only after every
    // older texture; with 66 textures and a limit of 64, two passes each delete the oldest GL
    // texture and then its entry.
    while (font.textures.size() > CAPTION_TEXTURE_LIMIT) {
        const auto older = [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; };
        const auto oldest = std::min_element(font.textures.begin(), font.textures.end(), older);
        glDeleteTextures(1, &oldest->second.name);
        font.textures.erase(oldest);
    }
}

// The line's texture as fitText sets it for the widths, rasterised once
// and kept under what was asked for, so a line held on screen is neither
// measured nor rasterised again.
const CaptionFont::Texture& fittedText(CaptionFont& font, const CaptionLineLayout& line, const std::string& text,
                                       int fitWidth, int cutWidth)
{
    // The key holds the asked size, not the fitted one, so a hit skips both measuring and
    // rasterising.
    const CaptionFont::Key key{line.weight, line.pixelSize, fitWidth, cutWidth, text};
    auto found = font.textures.find(key);
    if (found == font.textures.end()) {
        const Font& face = line.weight == FontWeight::Bold ? font.bold : font.regular;
        const FittedText fitted = fitText(face, text, line.pixelSize, fitWidth, cutWidth);
        const TextBitmap bitmap = rasteriseText(face, fitted.text, fitted.pixelSize);
        // Counts cache misses only.
        ++font.rasterisations;
        found = font.textures.emplace(key, uploadText(bitmap, fitted.pixelSize)).first;
    }
    found->second.lastUse = font.draws;
    return found->second;
}

void drawTexture(const CaptionFont::Texture& texture, int x, int y)
{
    glBindTexture(GL_TEXTURE_2D, texture.name);
    glBegin(GL_QUADS);
    // Texture row 0, the bitmap's first row, is placed at y, the upper edge in these
    // top-left-origin window pixels.
    glTexCoord2f(0, 0);
    glVertex2i(x, y);
    glTexCoord2f(0, 1);
    glVertex2i(x, y + texture.height);
    glTexCoord2f(1, 1);
    glVertex2i(x + texture.width, y + texture.height);
    glTexCoord2f(1, 0);
    glVertex2i(x + texture.width, y);
    glEnd();
}

}  // namespace

CaptionFont::~CaptionFont()
{
    for (const auto& entry : textures)
        glDeleteTextures(1, &entry.second.name);
}

std::unique_ptr<CaptionFont> loadCaptionFont()
{
    std::optional<Font> regular = loadFirstFont(fontPaths(FontWeight::Regular));
    std::optional<Font> bold = loadFirstFont(fontPaths(FontWeight::Bold));
    // One face is enough: the missing one is copied from the one found, and only when neither
    // loads is there no font.
    if (!regular && !bold)
        return nullptr;
    if (!regular)
        regular = bold;
    if (!bold)
        bold = regular;
    return std::make_unique<CaptionFont>(*regular, *bold);
}

namespace {

// Window pixels with the origin at the top-left, blending on, nothing of the
// 3D passes' state in the way, and the dark band the text sits on.
void drawBand(const WindowRect& band, float opacity, int windowWidth, int windowHeight)
{
    startWindowPixels(windowWidth, windowHeight);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_POLYGON_SMOOTH);  // would fray the band's diagonal seam
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_2D);
    glColor4f(0, 0, 0, opacity);
    fillWindowRect(band);
}

// The text's textures tint the grey they are drawn in.
void startText()
{
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(TEXT_GREY, TEXT_GREY, TEXT_GREY, 1);
}

}  // namespace

void drawCaption(CaptionFont& font, const Card& caption, int windowWidth, int windowHeight)
{
    drawCaptionOver(font, caption, windowWidth, windowWidth, windowHeight);
}

void drawCaptionOver(CaptionFont& font, const Card& caption, int areaWidth, int windowWidth, int windowHeight)
{
    // A negative area becomes 0 and one wider than the window becomes the window's width, so the
    // centring below stays inside the window.
    areaWidth = std::clamp(areaWidth, 0, windowWidth);
    const CaptionLayout layout = layoutCaption(caption, areaWidth, windowHeight);
    if (layout.lines.empty())
        return;
    // Advanced only when there is something to draw, so an empty caption leaves every stamp as it
    // was.
    ++font.draws;

    const GlStateScope saved;
    drawBand(layout.band, layout.bandOpacity, windowWidth, windowHeight);
    startText();
    // There is no cap until the title's first line has been fitted.
    int largestDetail = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        CaptionLineLayout line = layout.lines[i];
        // On a title card, the detail lines never exceed a size derived from the title's fitted
        // size, so if the title had to shrink, its details shrink with it.
        line.pixelSize = std::min(line.pixelSize, largestDetail);
        // The line first shrinks towards the layout's text width, then is cut with an ellipsis
        // only if it is still wider than the whole area.
        const CaptionFont::Texture& texture = fittedText(font, line, caption.lines[i], layout.maxTextWidth, areaWidth);
        if (caption.kind == CardKind::Title && i == 0)
            largestDetail = largestTitleDetailSize(texture.pixelSize);
        // Centred in the area by integer halving; the texture's top sits its baseline above the
        // line's baseline, so lines of different sizes share their baselines.
        drawTexture(texture, (areaWidth - texture.width) / 2, line.baselineY - texture.baseline);
    }
    // Eviction waits until every line has been drawn and stamped, so only textures this draw did
    // not use can go.
    dropLeastRecent(font);
}

void drawTextPanel(CaptionFont& font, const TextPanel& panel, int windowWidth, int windowHeight)
{
    // A zero-sized window or panel draws nothing and stamps nothing.
    if (windowWidth <= 0 || windowHeight <= 0 || panel.rect.width <= 0 || panel.rect.height <= 0)
        return;
    ++font.draws;
    const GlStateScope saved;
    drawBand(panel.rect, panel.opacity, windowWidth, windowHeight);
    // The marks are a faint white over the band, drawn before the text so the text lies on top.
    glColor4f(1, 1, 1, 0.2f);
    for (const WindowRect& mark : panel.marks)
        fillWindowRect(mark);
    startText();
    // All panel text is set in the regular weight at the panel's size; each text carries its own
    // baseline, so this layout's baseline is not used.
    const CaptionLineLayout line{FontWeight::Regular, panel.textSize, 0};
    for (const PanelText& text : panel.texts) {
        if (text.text.empty() || text.width <= 0)
            continue;
        // Fit and cut use the same width: the text shrinks first, then takes an ellipsis if it is
        // still too wide.
        const CaptionFont::Texture& texture = fittedText(font, line, text.text, text.width, text.width);
        drawTexture(texture, text.x, text.baselineY - texture.baseline);
    }
    dropLeastRecent(font);
}
