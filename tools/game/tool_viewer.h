#pragma once

#include <cstdio>
#include <string>

#include "scene/scene.h"

struct ToolViewer {
    Scene* scene = nullptr;  // null when it could not start
    std::string error;       // why not: the data folder could not be entered
};

// Starts the viewer inside a tool, as the viewer itself would start in
// `dataFolder` (its files are read from the working directory), with its
// start-up chatter held back unless verbose. The replay plays `scriptText`,
// handed in before start-up: the tool shows the game it read, and whatever
// lies on disk is never opened.
ToolViewer startToolViewer(char* program, const std::string& dataFolder, bool verbose,
                           const std::string& scriptText);

// The viewer's start-up alone, its chatter held back (or shown on standard
// error when verbose): standard output stays the tool's own. `script`, when
// given, is played in place of "gameplan.txt".
Scene& startQuietViewer(char* program, bool verbose, FILE* script = nullptr);
