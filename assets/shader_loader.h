#pragma once

#include <cstdint>

#include "scene/scene.h"

// Creates a shader of the given type from a text file, echoing the text.
uint32_t loadShaderSource(uint32_t shaderType, const char* path);

// Reads, compiles and links "vertex.txt" and "fragment.txt" into
// scene.shaderProgram, reporting each verdict on the console.
void buildShaderProgram(Scene& scene);
