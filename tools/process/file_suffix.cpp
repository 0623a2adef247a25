/*
 * Compares the tail of a name with a suffix one byte at a time, ignoring ASCII case, so "GAME.PGN"
 * ends in ".pgn".
 */
#include "tools/process/file_suffix.h"

#include <algorithm>
#include <cctype>

bool hasSuffix(std::string_view name, std::string_view suffix)
{
    // A suffix longer than the name is refused before the tail iterator is formed; an empty suffix
    // matches any name.
    return name.size() >= suffix.size() &&
           std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}
