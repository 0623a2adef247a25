#pragma once

#include <string_view>

// Whether `name` ends in `suffix` (".pgn"), in any case: what a file's name
// says it holds.
bool hasSuffix(std::string_view name, std::string_view suffix);
