#include "tools/engine/analysis_cache.h"

#include "chess/fen.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

namespace tovarune::engine {

namespace {

// About 10 MB of table; the oldest answers go first.
constexpr std::size_t MOST_ENTRIES = 100000;
// A file far past what MOST_ENTRIES writes is not ours.
constexpr std::uintmax_t LARGEST_FILE = 64 * 1024 * 1024;

std::vector<std::string> fieldsOf(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

bool isUciMove(const std::string& move)
{
    const auto square = [&](std::size_t at) {
        return move[at] >= 'a' && move[at] <= 'h' && move[at + 1] >= '1' && move[at + 1] <= '8';
    };
    return (move.size() == 4 || (move.size() == 5 && std::strchr("qrbn", move[4]) != nullptr)) && square(0) &&
           square(2);
}

bool holdsLineBreakOrTab(const std::string& text)
{
    return text.find_first_of("\t\n\r") != std::string::npos;
}

std::string writeAll(int fd, const std::string& text)
{
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t step = ::write(fd, text.data() + written, text.size() - written);
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return std::strerror(step < 0 ? errno : ENOSPC);
        written += static_cast<std::size_t>(step);
    }
    return {};
}

}  // namespace

std::string defaultCachePath()
{
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    // The XDG rules ignore a relative path.
    if (cacheHome != nullptr && cacheHome[0] == '/')
        return std::string(cacheHome) + "/tovarune/analysis.tsv";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.cache/tovarune/analysis.tsv";
    return {};
}

std::string cacheKey(const std::string& fen, const std::string& engine, const std::string& effort)
{
    // Placement, side, castling, en passant: the counters do not change a search.
    std::size_t end = 0;
    for (int field = 0; field < 4 && end != std::string::npos; ++field)
        end = fen.find(' ', end == 0 ? 0 : end + 1);
    const std::string position = fen.substr(0, end);
    if (holdsLineBreakOrTab(position) || holdsLineBreakOrTab(engine) || holdsLineBreakOrTab(effort))
        return {};
    return position + '\t' + engine + '\t' + effort;
}

AnalysisCache readCache(const std::string& path)
{
    AnalysisCache cache;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > LARGEST_FILE)
        return cache;
    std::ifstream file(path, std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
        const std::vector<std::string> fields = fieldsOf(line);
        if (fields.size() != 5 || fields[1].empty() || fields[2].empty() || !chess::positionFromFen(fields[0]))
            continue;
        const std::optional<Evaluation> evaluation = parseEvalText(fields[3]);
        const std::string move = fields[4] == "-" ? std::string() : fields[4];
        if (!evaluation || (!move.empty() && !isUciMove(move)))
            continue;
        remember(cache, fields[0] + '\t' + fields[1] + '\t' + fields[2], {*evaluation, move});
    }
    return cache;
}

void remember(AnalysisCache& cache, const std::string& key, const CachedAnswer& answer)
{
    if (const auto found = cache.index.find(key); found != cache.index.end()) {
        cache.entries[found->second].second = answer;
        return;
    }
    cache.index.emplace(key, cache.entries.size());
    cache.entries.emplace_back(key, answer);
}

const CachedAnswer* recall(const AnalysisCache& cache, const std::string& key)
{
    const auto found = cache.index.find(key);
    return found == cache.index.end() ? nullptr : &cache.entries[found->second].second;
}

std::string writeCache(const std::string& path, const AnalysisCache& cache)
{
    const std::filesystem::path target(path);
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    if (error)
        return "cannot make " + target.parent_path().string() + ": " + error.message();
    std::string text;
    const std::size_t first = cache.entries.size() > MOST_ENTRIES ? cache.entries.size() - MOST_ENTRIES : 0;
    for (std::size_t k = first; k < cache.entries.size(); ++k) {
        const auto& [key, answer] = cache.entries[k];
        text += key + '\t' + evalText(answer.evaluation) + '\t' + (answer.bestMove.empty() ? "-" : answer.bestMove) +
                '\n';
    }
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return "cannot write " + path + ": " + std::strerror(errno);
    std::string failed = writeAll(fd, text);
    if (::close(fd) != 0 && failed.empty())
        failed = std::strerror(errno);
    if (failed.empty() && ::rename(temporary.c_str(), path.c_str()) != 0)
        failed = std::strerror(errno);
    if (!failed.empty()) {
        ::unlink(temporary.c_str());
        return "cannot write " + path + ": " + failed;
    }
    return {};
}

}  // namespace tovarune::engine
