#pragma once

#include <string>

#include "scene/scene.h"

// Draws one complete frame into the window's back buffer.
void renderFrame(const Scene& scene);

// The overlay's text for a frame rate: "%f fps".
std::string frameRateText(float framesPerSecond);
