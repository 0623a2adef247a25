#include "tools/overlay/fit_text.h"

#include <algorithm>

#include "tools/overlay/longest_fit.h"
#include "tools/overlay/text_bitmap.h"
#include "tools/overlay/utf8.h"

namespace {

constexpr char32_t ELLIPSIS = 0x2026;

// Every character that moves the pen takes a pixel at least, so a line with
// more characters than this is too wide at any size (but for marks that do
// not move the pen, which cannot make up a real line).
std::size_t mostCharacters(int cutWidth)
{
    return static_cast<std::size_t>(cutWidth) * 4 + 1;
}

}  // namespace

std::u32string cutWithEllipsis(const Font& font, const std::u32string& points, int pixelSize, int width)
{
    const auto withEllipsis = [&](std::size_t length) {
        std::u32string cut = points.substr(0, length);
        while (!cut.empty() && cut.back() == U' ')
            cut.pop_back();
        cut.push_back(ELLIPSIS);
        return cut;
    };
    const std::size_t fits = longestFittingLength(points.size(), [&](std::size_t length) {
        return measureText(font, withEllipsis(length), pixelSize, width) <= width;
    });
    return withEllipsis(fits);
}

FittedText fitText(const Font& font, std::string_view utf8, int pixelSize, int fitWidth, int cutWidth)
{
    const std::size_t most = mostCharacters(cutWidth);
    std::u32string points = decodeUtf8(utf8.substr(0, most * 4));
    const bool dropped = points.size() > most || utf8.size() > most * 4;
    points.resize(std::min(points.size(), most));

    // Widths are exact up to twice what fits at the smallest size: a line
    // wider than that is too wide at the smallest size too, as widths shrink
    // about in step with the size.
    const auto limit = [&](int size) {
        return 2 * cutWidth * std::max(size, SMALLEST_FITTED_SIZE) / SMALLEST_FITTED_SIZE;
    };
    int size = pixelSize;
    int width = dropped ? limit(size) + 1 : measureText(font, points, size, limit(size));
    while (width > fitWidth && size > SMALLEST_FITTED_SIZE) {
        size = width > limit(size) ? SMALLEST_FITTED_SIZE
                                   : std::max(SMALLEST_FITTED_SIZE, std::min(size - 1, size * fitWidth / width));
        width = measureText(font, points, size, limit(size));
    }
    if (!dropped && width <= cutWidth)
        return {size, std::string(utf8)};
    return {size, encodeUtf8(cutWithEllipsis(font, points, size, cutWidth))};
}
