#pragma once

#include <vector>

#include "tools/cli/option_table.h"

// The option groups more than one tool takes, each defined once; a tool
// that tells an option differently rewords its help with rowNamed.

// --game N, --data DIR
std::vector<OptionRow> gameInputRows();

// --camera VIEW (orbit, white, black, free or auto), --for NAME, --tilt DEGREES
std::vector<OptionRow> cameraRows();

// --comments, --arrows, --material, each with its --no- form
std::vector<OptionRow> overlayRows();

// -o, --output PATH
std::vector<OptionRow> outputRows();

// -v, --verbose: the viewer's start-up messages
std::vector<OptionRow> verboseRows();

// -h, --help and --version, which every tool takes
std::vector<OptionRow> helpRows();
