#pragma once

#include "scene/scene.h"

// A rectangle of pixels of a render target (the shadow map's texels or the
// window's pixels), x0 <= x < x1, y0 <= y < y1, rows counted from the bottom
// as glScissor counts them.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x0 >= x1 || y0 >= y1; }
    bool operator==(const PixelRect&) const = default;
};

PixelRect unite(const PixelRect& a, const PixelRect& b);
bool overlaps(const PixelRect& a, const PixelRect& b);
PixelRect wholeRect(int width, int height);

// The axis-aligned box around a model's points in its own coordinates.
// `drawsNothing` for a model without a finite point; `unbounded` when the
// points are not known, so the model may cover any texel.
struct ModelBounds {
    Vector3 min, max;
    bool drawsNothing = false;
    bool unbounded = false;
};

ModelBounds modelBounds(const Model& model);

// The pixels of a width x height target that the object can cover when drawn
// with the view-projection and its own placement (objectPlacement), with a
// margin for rasterisation. An object reaching behind the eye may cover any
// pixel.
PixelRect coveredRect(const Matrix4& viewProjection, const ModelBounds& bounds, const Piece& piece, int width,
                      int height);
