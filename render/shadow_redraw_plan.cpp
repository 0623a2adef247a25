/*
 * Decides which shadow-map texels must be drawn again by comparing each caster's model, position,
 * scale and covered rectangle with what ShadowMapState recorded. A forced redraw, an incomplete
 * state, a new framebuffer or changed light matrices give the whole map. Otherwise the region is
 * the union of the old and new rectangles of casters that moved, arrived or left. The state then
 * records this frame's placements.
 */
#include "render/shadow_redraw_plan.h"

#include "scene/matrices.h"

namespace {

bool samePlace(const CasterPlacement& a, const CasterPlacement& b)
{
    // Exact float equality: any change in position or scale, however small, counts as a move.
    return a.model == b.model && a.position.x == b.position.x && a.position.y == b.position.y &&
           a.position.z == b.position.z && a.scale == b.scale;
}

template <typename Visit>
void forEachCaster(const Scene& scene, Visit visit)
{
    if (scene.board != nullptr && scene.board->inPlay)
        visit(*scene.board);
    for (const auto* pieces : {&scene.whitePieces, &scene.blackPieces})
        for (const Piece* piece : *pieces)
            if (piece->inPlay)
                visit(*piece);
}

}  // namespace

ShadowRedraw planShadowRedraw(ShadowMapState& state, const Scene& scene, int mapSize)
{
    const bool whole = state.redrawWhole || !state.complete || state.framebuffer != scene.shadowFramebuffer ||
                       state.lightProjection != scene.lightProjection || state.lightView != scene.lightView;
    const Matrix4 lightViewProjection = multiply(scene.lightProjection, scene.lightView);

    std::unordered_map<const Piece*, CasterPlacement> now;
    ShadowRedraw redraw;
    if (whole)
        redraw.region = wholeRect(mapSize, mapSize);
    forEachCaster(scene, [&](const Piece& piece) {
        // Bounds are computed once for each model and kept across frames in state.bounds.
        auto [bounds, added] = state.bounds.try_emplace(piece.model);
        if (added)
            bounds->second = modelBounds(*piece.model);
        const CasterPlacement placement = {piece.model, piece.position, piece.scale,
                                           coveredRect(lightViewProjection, bounds->second, piece, mapSize, mapSize)};
        now.emplace(&piece, placement);
        if (whole)
            return;
        const auto before = state.casters.find(&piece);
        if (before == state.casters.end()) {
            // A caster new to play dirties only where it reaches now.
            redraw.region = unite(redraw.region, placement.rect);
        } else if (!samePlace(before->second, placement)) {
            redraw.region = unite(redraw.region, unite(before->second.rect, placement.rect));
        }
    });
    // Casters that left play dirty the texels they covered before.
    if (!whole)
        for (const auto& [piece, placement] : state.casters)
            if (!now.contains(piece))
                redraw.region = unite(redraw.region, placement.rect);

    // A second walk, run once the region is final, so that an unmoved caster reaching into a later
    // change is still drawn again.
    forEachCaster(scene, [&](const Piece& piece) {
        if (overlaps(now.at(&piece).rect, redraw.region))
            redraw.objects.push_back(&piece);
    });

    state.complete = true;
    state.framebuffer = scene.shadowFramebuffer;
    state.lightProjection = scene.lightProjection;
    state.lightView = scene.lightView;
    state.casters = std::move(now);
    return redraw;
}

ShadowMapState& shadowMapState()
{
    static ShadowMapState state;
    return state;
}
