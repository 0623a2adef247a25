#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

// What loading one image file came to.
struct TextureLoad {
    uint32_t texture = 0;  // 0 when it could not be loaded
    std::string failure;   // why not; empty when the texture was made
};

// The images one loading run has read, by the file name the materials give.
// An image that several meshes name is decoded and uploaded once; each mesh
// still gets its texture and its own console text, a failure included.
using TextureCache = std::unordered_map<std::string, TextureLoad>;

// Prints fileName, then takes "models/<fileName>" from `loaded` or loads it
// as a mipmapped 2D texture on the active unit and keeps it there; 0, after
// the failure message, when the image cannot be loaded.
uint32_t loadTexture(const char* fileName, TextureCache& loaded);
