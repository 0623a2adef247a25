#pragma once

#include <unordered_map>
#include <vector>

#include "render/covered_rect.h"
#include "scene/scene.h"

// Where each object stood when the shadow map was last drawn.
struct CasterPlacement {
    const Model* model = nullptr;
    Vector3 position;
    float scale = 0;
    PixelRect rect;  // the texels it could cover there
};

// What the depth texture holds between frames. The map depends only on the
// light's matrices and on which objects are in play, where, at what scale
// and with what model; when none of that changed, last frame's map is still
// right, and when some did, only the texels those objects covered before or
// cover now need drawing again.
struct ShadowMapState {
    bool complete = false;  // the map holds every caster listed below
    uint32_t framebuffer = 0;
    Matrix4 lightProjection{};
    Matrix4 lightView{};
    std::unordered_map<const Piece*, CasterPlacement> casters;  // those in play
    std::unordered_map<const Model*, ModelBounds> bounds;       // per model, once
    bool redrawWhole = false;  // draw the whole map every frame regardless
};

// The texels to clear and draw again this frame (empty: none) and the
// objects that reach into them, in drawing order: board, white, black.
struct ShadowRedraw {
    PixelRect region;
    std::vector<const Piece*> objects;
};

// Plans this frame's redraw and records the scene's placements as drawn.
ShadowRedraw planShadowRedraw(ShadowMapState& state, const Scene& scene, int mapSize);

// The one state of the running program's shadow map; the scene set-up
// starts it afresh, since a new target holds nothing yet.
ShadowMapState& shadowMapState();
