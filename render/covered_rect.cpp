/*
 * Bounds the pixels a model can cover in a render target. modelBounds builds a model's local box
 * from its lib3ds points. coveredRect projects that box's eight corners through the
 * view-projection and the piece's placement, takes their pixel extent, widens it by MARGIN and
 * clamps it to the target. unite and overlaps combine such rectangles and treat an empty one as
 * nothing.
 */
#include "render/covered_rect.h"

#include <algorithm>
#include <cmath>

#include <lib3ds/file.h>
#include <lib3ds/mesh.h>

#include "assets/model.h"
#include "scene/matrices.h"
#include "scene/object_placement.h"

namespace {

// Pixels added on every side: rasterisation reaches the texel a triangle's
// edge touches, and GL's matrices round differently from these.
constexpr int MARGIN = 2;

// Nearer the light's eye than this, a projected corner no longer bounds what
// the clipped object covers.
constexpr float MIN_CLIP_W = 1e-4f;

// A point with any NaN or infinite coordinate is left out of the box.
bool finite(const float* v)
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// Clamps before truncating, so the result stays within the target: with size 2048, -3.0 gives 0
// and 2050.0 gives 2048.
int clampTo(double pixel, int size)
{
    return static_cast<int>(std::clamp(pixel, 0.0, static_cast<double>(size)));
}

}  // namespace

PixelRect unite(const PixelRect& a, const PixelRect& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool overlaps(const PixelRect& a, const PixelRect& b)
{
    return !a.empty() && !b.empty() && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

PixelRect wholeRect(int width, int height)
{
    return {0, 0, width, height};
}

ModelBounds modelBounds(const Model& model)
{
    ModelBounds bounds;
    // Without a lib3ds file the points are unknown: a model that still has meshes is unbounded,
    // and one with none draws nothing.
    if (model.file == nullptr) {
        bounds.unbounded = !model.meshes.empty();
        bounds.drawsNothing = model.meshes.empty();
        return bounds;
    }
    bool any = false;
    for (const Lib3dsMesh* mesh = model.file->meshes; mesh != nullptr; mesh = mesh->next) {
        if (mesh->pointL == nullptr)
            continue;
        for (Lib3dsDword p = 0; p < mesh->points; ++p) {
            const float* v = mesh->pointL[p].pos;
            if (!finite(v))
                continue;
            // The first finite point seeds both corners, so the box starts at a real point rather
            // than at the fields' defaults.
            if (!any) {
                bounds.min = bounds.max = {v[0], v[1], v[2]};
                any = true;
            }
            bounds.min = {std::min(bounds.min.x, v[0]), std::min(bounds.min.y, v[1]), std::min(bounds.min.z, v[2])};
            bounds.max = {std::max(bounds.max.x, v[0]), std::max(bounds.max.y, v[1]), std::max(bounds.max.z, v[2])};
        }
    }
    bounds.drawsNothing = !any;
    return bounds;
}

PixelRect coveredRect(const Matrix4& viewProjection, const ModelBounds& bounds, const Piece& piece, int width,
                      int height)
{
    // An object out of play, or one with no finite point, gets the empty rectangle.
    if (!piece.inPlay || bounds.drawsNothing)
        return {};
    if (bounds.unbounded)
        return wholeRect(width, height);
    const Matrix4 m = multiply(viewProjection, placementMatrix(objectPlacement(piece)));
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    // Bit 0 picks x, bit 1 picks y and bit 2 picks z: corner 5 (binary 101) is (max.x, min.y,
    // max.z).
    for (int corner = 0; corner < 8; ++corner) {
        const float x = corner & 1 ? bounds.max.x : bounds.min.x;
        const float y = corner & 2 ? bounds.max.y : bounds.min.y;
        const float z = corner & 4 ? bounds.max.z : bounds.min.z;
        // m is read column-major, as glLoadMatrixf takes it; clip z plays no part in the
        // rectangle.
        const double clipX = double(m[0]) * x + double(m[4]) * y + double(m[8]) * z + m[12];
        const double clipY = double(m[1]) * x + double(m[5]) * y + double(m[9]) * z + m[13];
        const double clipW = double(m[3]) * x + double(m[7]) * y + double(m[11]) * z + m[15];
        // The negated test also catches a NaN w; any such corner gives the whole target.
        if (!(clipW > MIN_CLIP_W) || !std::isfinite(clipX) || !std::isfinite(clipY))
            return wholeRect(width, height);
        // Normalised device coordinates -1..1 map to 0..size: with width 2048, clipX/clipW = 0.5
        // gives texel 1536.
        const double texelX = (clipX / clipW + 1) / 2 * width;
        const double texelY = (clipY / clipW + 1) / 2 * height;
        minX = std::min(minX, texelX);
        maxX = std::max(maxX, texelX);
        minY = std::min(minY, texelY);
        maxY = std::max(maxY, texelY);
    }
    // Floor and ceil keep every partly covered pixel: minX 10.3 becomes x0 8 after the margin, and
    // maxX 20.1 becomes x1 23.
    const PixelRect rect = {clampTo(std::floor(minX) - MARGIN, width), clampTo(std::floor(minY) - MARGIN, height),
                            clampTo(std::ceil(maxX) + MARGIN, width), clampTo(std::ceil(maxY) + MARGIN, height)};
    // An object wholly outside the target clamps to zero width or height and is returned as the
    // default empty rectangle.
    return rect.empty() ? PixelRect{} : rect;
}
