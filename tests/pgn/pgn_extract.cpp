/*
 * Locates pgn-extract and reads, from its -F output, the final piece placement of each game in a
 * PGN file.
 */
#include "tests/pgn/pgn_extract.h"

#include "tests/support/child_process.h"

#include <filesystem>

std::optional<std::string> pgnExtractPath()
{
    // The first of three fixed install paths that exists wins. PATH is not searched.
    for (const char* path : {"/usr/games/pgn-extract", "/usr/bin/pgn-extract", "/usr/local/bin/pgn-extract"})
        if (std::filesystem::exists(path))
            return path;
    return std::nullopt;
}

std::vector<std::string> pgnExtractFinalPlacements(const std::string& pgnExtract, const std::string& path)
{
    const std::string text = commandOutput(pgnExtract + " -F -s '" + path + "' 2>/dev/null");
    // Each comment reads { "PLACEMENT w|b ..." }.
    std::vector<std::string> placements;
    const std::string opening = "{ \"";
    // Searching again from at + 1 finds every comment opening in order, including ones that turn
    // out not to be placements.
    for (std::size_t at = text.find(opening); at != std::string::npos; at = text.find(opening, at + 1)) {
        const std::size_t begin = at + opening.size();
        const std::size_t end = text.find(' ', begin);
        const std::string placement = text.substr(begin, end - begin);
        // Only a field made of FEN placement characters, followed by w or b and a space, is kept.
        // Other quoted comments, and a match running to the end of the text, are skipped.
        if (end != std::string::npos && end + 2 < text.size() && (text[end + 1] == 'w' || text[end + 1] == 'b') &&
            text[end + 2] == ' ' && placement.find_first_not_of("12345678pnbrqkPNBRQK/") == std::string::npos)
            placements.push_back(placement);
    }
    return placements;
}
