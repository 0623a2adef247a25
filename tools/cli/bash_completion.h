#pragma once

#include <string>

#include "tools/cli/option_table.h"

// A bash completion for the tool, from its rows: option names after '-', a
// choice option's words after it, file names otherwise.
std::string bashCompletion(const OptionTable& table);
