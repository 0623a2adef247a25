/*
 * Picks apart single lines of UCI engine output: the score of the main line from "info" lines and
 * the move from "bestmove" lines. Both split the line into words on spaces and tabs and check the
 * first word, so a line of any other kind gives nothing. Scores are clamped by boundedScore, so a
 * change of side or printing with a sign stays within int.
 */
#include "tools/engine/uci_lines.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace tovarune::engine {

namespace {

// Runs of spaces and tabs separate words, so "info  depth 5" gives info, depth, 5; the views point
// into `line`, which must outlive them.
std::vector<std::string_view> wordsOf(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string_view::npos)
            break;
        // For the last word find_first_of gives npos, clamped to the end of the line.
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

// A whole word as an int; nothing when it is not one or does not fit.
std::optional<int> wholeNumberOf(std::string_view word)
{
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars accepts no leading '+', so "+5", "3.5", "12abc" and a value past int all give
    // nothing.
    if (word.empty() || error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

}  // namespace

// cp 250000 gives 100000; mate -5000 gives -1000.
int boundedScore(bool mate, int value)
{
    const int most = mate ? MOST_MATE_MOVES : MOST_CENTIPAWNS;
    return std::clamp(value, -most, most);
}

std::optional<UciScore> scoreOfInfo(std::string_view line)
{
    const std::vector<std::string_view> words = wordsOf(line);
    if (words.empty() || words[0] != "info")
        return std::nullopt;
    std::optional<UciScore> score;
    // Scanning goes on after a score, so a line with two scores keeps the last.
    for (std::size_t k = 1; k < words.size(); ++k) {
        // A free-text string runs to the end of the line.
        if (words[k] == "string")
            break;
        // A pv other than the first drops the whole line, even when its score came earlier in it.
        if (words[k] == "multipv" && k + 1 < words.size() && words[k + 1] != "1")
            return std::nullopt;
        if (words[k] != "score" || k + 2 >= words.size())
            continue;
        const std::optional<int> value = wholeNumberOf(words[k + 2]);
        // A malformed score drops the whole line rather than keeping an earlier one.
        if (!value || (words[k + 1] != "cp" && words[k + 1] != "mate"))
            return std::nullopt;
        const bool mate = words[k + 1] == "mate";
        score = UciScore{mate, boundedScore(mate, *value), false};
        // "info depth 12 score cp 30 lowerbound" gives a bound score of 30.
        if (k + 3 < words.size() && (words[k + 3] == "lowerbound" || words[k + 3] == "upperbound"))
            score->bound = true;
    }
    return score;
}

std::optional<std::string> moveOfBestMove(std::string_view line)
{
    const std::vector<std::string_view> words = wordsOf(line);
    if (words.empty() || words[0] != "bestmove")
        return std::nullopt;
    // A bare "bestmove" also gives an empty move.
    if (words.size() < 2 || words[1] == "(none)" || words[1] == "0000")
        return std::string();
    return std::string(words[1]);
}

}  // namespace tovarune::engine
