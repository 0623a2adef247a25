#pragma once

#include <span>

#include "assets/texture_loader.h"

// Decodes, each once, the images that the meshes of these model files name,
// as the cache their load starts from. An image that fails a check is left
// out, to be read and reported where a mesh names it. Needs no GL, so it can
// run on a thread of its own while the window and GL context start, as long
// as nothing else uses DevIL meanwhile.
TextureCache decodeImagesAhead(std::span<const char* const> modelPaths);
