#pragma once

#include <string>

#include "scene/scene.h"

// Which side stands on each square, for a test or script to read the
// position shown: 64 characters, rank 8 to rank 1 and file a to h in each,
// 'w', 'b' or '.'. A piece under way counts on the square it is moving to; a
// captured piece still shrinking counts no more.
std::string boardOccupancy(const Scene& scene);
