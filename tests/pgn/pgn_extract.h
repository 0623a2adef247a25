#pragma once

#include <optional>
#include <string>
#include <vector>

// pgn-extract, the reference the converted games are checked against:
// its path, or nothing when it is not installed.
std::optional<std::string> pgnExtractPath();

// The final position of every game of a PGN file as pgn-extract plays it,
// the piece-placement field of FEN: -F appends it to each game as a comment.
std::vector<std::string> pgnExtractFinalPlacements(const std::string& pgnExtract, const std::string& path);
