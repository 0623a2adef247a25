#pragma once

#include <cstdint>

// Loads "models/<fileName>" as a mipmapped 2D texture on the active unit;
// 0 when the image cannot be loaded.
uint32_t loadTexture(const char* fileName);
