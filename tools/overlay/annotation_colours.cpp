/*
 * Maps each mark colour to one opaque RGB value, then gives arrows and square tints their own
 * fixed alpha over it.
 */
#include "tools/overlay/annotation_colours.h"

namespace {

MarkColour opaqueColour(MarkColor color)
{
    switch (color) {
    case MarkColor::Red:
        return {0.78f, 0.12f, 0.12f, 1};
    case MarkColor::Yellow:
        return {0.90f, 0.60f, 0.02f, 1};
    case MarkColor::Blue:
        return {0.05f, 0.30f, 0.75f, 1};
    case MarkColor::Green:
        break;
    }
    // Reached for Green and for any value outside the four named ones.
    return {0.08f, 0.50f, 0.12f, 1};
}

MarkColour withAlpha(MarkColour colour, float alpha)
{
    colour.alpha = alpha;
    return colour;
}

}  // namespace

MarkColour arrowColour(MarkColor color)
{
    // Arrows at 0.75 alpha; squares at 0.55, so more of the board shows through.
    return withAlpha(opaqueColour(color), 0.75f);
}

MarkColour squareMarkColour(MarkColor color)
{
    return withAlpha(opaqueColour(color), 0.55f);
}
