#pragma once

#include <array>
#include <cstddef>

#include "scene/scene.h"

// The passes of a frame, in the order renderFrame runs them. Each leaves the
// GL state the next one expects. The one table serves the frame, the
// benchmark's per-pass timing and the tests that leave part of a pass out.
struct FramePass {
    const char* name;  // one word, usable as a key: "shadow", ..., "overlay"
    void (*draw)(const Scene& scene);
};

inline constexpr std::size_t FRAME_PASS_COUNT = 8;
extern const std::array<FramePass, FRAME_PASS_COUNT> FRAME_PASSES;
