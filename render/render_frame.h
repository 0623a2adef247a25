#pragma once

#include <string>
#include <string_view>

#include "scene/scene.h"

// Draws one complete frame into the window's back buffer.
void renderFrame(const Scene& scene);

// The same frame without the pass of that name (see FRAME_PASSES), such as
// "overlay" for pictures that should not show the frame rate. An empty or
// unknown name leaves nothing out.
void renderFrameWithout(const Scene& scene, std::string_view skipped);

// The overlay's text for a frame rate: "%f fps".
std::string frameRateText(float framesPerSecond);
