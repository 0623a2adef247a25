#pragma once

#include <cstdio>

namespace tovarune {

// Reads `file` through a stream that fails with EINTR once a stop signal has
// come: a signal that lands while a game is parsed is not followed by a read
// that waits on a slow pipe for input that may never come. Closing the
// stream closes `file` unless it is standard input.
std::FILE* stoppableInput(std::FILE* file);

}  // namespace tovarune
