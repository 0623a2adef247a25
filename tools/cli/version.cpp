/*
 * Joins the tool's name and TOVARUNE_VERSION with one space; the macro must be a string literal,
 * since it is pasted onto " ".
 */
#include "tools/cli/option_table.h"

std::string versionLine(std::string_view tool)
{
    return std::string(tool) + " " TOVARUNE_VERSION;
}
