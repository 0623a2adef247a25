#pragma once

#include <cstdint>

#include "tools/presentation/game_record.h"
#include "tools/presentation/game_timeline.h"
#include "scene/scene.h"
#include "tools/overlay/game_panels.h"

// The evaluation bar and the players' panel of a tick over the window's left
// `areaWidth` pixels (the board area), over the back buffer as it stands; GL
// state as found. Each shows only when asked for and the game carries it.
void drawGamePanels(const Scene& scene, const GamePanels& panels, const GameTimeline& timeline,
                    const GameRecord& record, int64_t tick, int areaWidth);
