#pragma once

#include <string>

#include "scene/scene.h"

struct ToolViewer {
    Scene* scene = nullptr;  // null when it could not start
    std::string error;       // why not: the data folder could not be entered
};

// Starts the viewer inside a tool, as the viewer itself would start in
// `dataFolder` (its files are read from the working directory), with its
// start-up chatter held back unless verbose. The move script start-up
// opened is swapped for `scriptText`: the tool shows the game it read,
// whatever lies on disk.
ToolViewer startToolViewer(char* program, const std::string& dataFolder, bool verbose,
                           const std::string& scriptText);

// The viewer's start-up alone, its chatter held back (or shown on standard
// error when verbose): standard output stays the tool's own.
Scene& startQuietViewer(char* program, bool verbose);
