#pragma once

#include "scene/scene.h"

// A rectangle of shadow-map texels, x0 <= x < x1, y0 <= y < y1, rows counted
// from the bottom as glScissor counts them.
struct MapRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x0 >= x1 || y0 >= y1; }
    bool operator==(const MapRect&) const = default;
};

MapRect unite(const MapRect& a, const MapRect& b);
bool overlaps(const MapRect& a, const MapRect& b);
MapRect wholeMap(int mapSize);

// The axis-aligned box around a model's points in its own coordinates.
// `drawsNothing` for a model without a finite point; `unbounded` when the
// points are not known, so the model may cover any texel.
struct ModelBounds {
    Vector3 min, max;
    bool drawsNothing = false;
    bool unbounded = false;
};

ModelBounds modelBounds(const Model& model);

// The texels of a mapSize x mapSize shadow map that the object can cover when
// drawn with the light's view-projection and its own placement (position,
// the -90 degree turn about x, scale), with a margin for rasterisation. An
// object reaching behind the light's eye may cover any texel.
MapRect casterRect(const Matrix4& lightViewProjection, const ModelBounds& bounds, const Piece& piece,
                   int mapSize);
