#pragma once

#include <cstdint>

#include "scene/scene.h"
#include "tools/overlay/draw_caption.h"
#include "tools/overlay/overlay_look.h"
#include "tools/presentation/game_display.h"

// The viewer's frame of the scene after `tick` update ticks, seen through
// the camera matrices the tool set, its pieces where natural motion draws
// them (drawn_motion.h; the scene is left as found), then the marks and the
// card of that tick (the title card instead when `title`) over it, in the
// back buffer.
void drawOverlaidFrame(Scene& scene, const OverlayLook& look, int64_t tick, bool title);
