#pragma once

#include "tools/engine/evaluation.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace tovarune::engine {

// What an engine answered for one position.
struct CachedAnswer {
    Evaluation evaluation;
    std::string bestMove;  // "e2e4"; empty when it had none
};

// Answers kept between runs, one a line of a text table: the position's FEN
// without its move counters, the engine, the effort, the evaluation and the
// best move, separated by tabs. Later lines win; the newest are kept.
struct AnalysisCache {
    std::vector<std::pair<std::string, CachedAnswer>> entries;  // oldest first
    std::unordered_map<std::string, std::size_t> index;          // key -> entry
    std::vector<std::string> forgotten;  // keys found unsound here, left out of the file when written
    // The file as it was read, to tell at a write whether another has
    // written it since: which file, its size and time.
    struct Stamp {
        unsigned long long device = 0;
        unsigned long long inode = 0;
        long long size = -1;
        long long modified = 0;  // nanoseconds
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    Stamp read;
};

// The table's file: $XDG_CACHE_HOME/tovarune/analysis.tsv, else
// ~/.cache/tovarune/analysis.tsv; empty when neither can be had.
std::string defaultCachePath();

// The key of a position: its FEN without the move counters, the engine's
// file and the effort. Empty when they cannot be kept in a line of the table.
std::string cacheKey(const std::string& fen, const std::string& engine, const std::string& effort);

// The table at `path`; lines that are damaged are skipped, and a file that
// cannot be read is an empty table.
AnalysisCache readCache(const std::string& path);

void remember(AnalysisCache& cache, const std::string& key, const CachedAnswer& answer);
const CachedAnswer* recall(const AnalysisCache& cache, const std::string& key);
// Drops the key's answer, here and from the file at the next write.
void forget(AnalysisCache& cache, const std::string& key);

// Merges the table into the file: under a lock on the file beside it
// (analysis.tsv.lock), the file as it is now is read again, the forgotten
// keys leave it and this table's answers are added, so two analyses writing
// at once keep each other's answers. Written under a temporary name, then
// renamed into place, so a reader sees the old table or the new one. An
// error message, empty on success.
std::string writeCache(const std::string& path, const AnalysisCache& cache);

}  // namespace tovarune::engine
