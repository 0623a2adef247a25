/*
 * Keeps engine answers across runs in a tab-separated file keyed by position, engine and effort.
 * readCache loads the file into an AnalysisCache, which holds the entries in insertion order with
 * a key-to-index map, and records the file's stamp. remember, recall and forget then work on that
 * table in memory. writeCache takes a lock file, merges with whatever another run wrote since the
 * stamp, keeps the newest MOST_ENTRIES and replaces the file through a temporary file and a
 * rename.
 */
#include "tools/engine/analysis_cache.h"

#include "chess/fen.h"
#include "tools/engine/uci_lines.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovarune::engine {

namespace {

// About 10 MB of table; the oldest answers go first.
constexpr std::size_t MOST_ENTRIES = 100000;
// A file far past what MOST_ENTRIES writes is not ours.
constexpr std::uintmax_t LARGEST_FILE = 64 * 1024 * 1024;
// Another analysis holds the lock only while it merges; past this it is stuck.
constexpr std::chrono::milliseconds LOCK_WAIT{10000};

// Every tab splits, and empty fields are kept: "a\t\tb" gives three fields and a line with no tab
// gives one; at the last field, substr's count past the end just takes the rest.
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
    // A move in long algebraic form such as "e2e4", or "e7e8q" with a lower-case promotion letter;
    // the size test runs first, so square never reads past the end.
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

// The stamp of the file at `path`; the default one when there is none.
AnalysisCache::Stamp stampOf(const std::string& path)
{
    // Device, inode, size and modification time to the nanosecond are compared whole to tell
    // whether the file changed or was replaced since it was read.
    struct stat status = {};
    if (::stat(path.c_str(), &status) != 0)
        return {};
    return {static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino),
            static_cast<long long>(status.st_size),
            static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec};
}

std::string writeAll(int fd, const std::string& text)
{
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t step = ::write(fd, text.data() + written, text.size() - written);
        // An interrupted write is retried; a write of 0 bytes is reported as a full disk so the
        // loop cannot spin.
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
    // HOME must also be absolute; with neither variable usable, the empty path leaves the cache
    // unused.
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.cache/tovarune/analysis.tsv";
    return {};
}

std::string cacheKey(const std::string& fen, const std::string& engine, const std::string& effort)
{
    // Placement, side, castling, en passant: the counters do not change a search.
    std::size_t end = 0;
    // The search walks to the fourth space, so "… w KQkq - 0 1" keeps "… w KQkq -" and drops both
    // counters; a FEN with fewer fields is kept whole, since substr takes everything when end is
    // npos.
    for (int field = 0; field < 4 && end != std::string::npos; ++field)
        end = fen.find(' ', end == 0 ? 0 : end + 1);
    const std::string position = fen.substr(0, end);
    // A tab or line break would split the key across fields or lines of the file, so such input
    // gives an empty key.
    if (holdsLineBreakOrTab(position) || holdsLineBreakOrTab(engine) || holdsLineBreakOrTab(effort))
        return {};
    return position + '\t' + engine + '\t' + effort;
}

AnalysisCache readCache(const std::string& path)
{
    AnalysisCache cache;
    // Taken before the file is opened: a file replaced in between is merged
    // with, never overwritten.
    cache.read = stampOf(path);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A missing, unreadable or oversized file gives an empty table that still carries the stamp
    // taken above.
    if (error || size > LARGEST_FILE)
        return cache;
    std::ifstream file(path, std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
        const std::vector<std::string> fields = fieldsOf(line);
        // Lines with the wrong field count, an empty engine or effort, or a position the FEN
        // reader refuses are skipped, and reading goes on.
        if (fields.size() != 5 || fields[1].empty() || fields[2].empty() || !chess::positionFromFen(fields[0]))
            continue;
        const std::optional<Evaluation> evaluation = parseEvalText(fields[3]);
        // "-" in the file stands for no best move.
        const std::string move = fields[4] == "-" ? std::string() : fields[4];
        if (!evaluation || (!move.empty() && !isUciMove(move)))
            continue;
        // Each score read is passed through boundedScore before it is kept.
        const Evaluation bounded{evaluation->mate, boundedScore(evaluation->mate, evaluation->value)};
        // A key that appears twice keeps its first place in the order but takes the later answer,
        // as remember does.
        remember(cache, fields[0] + '\t' + fields[1] + '\t' + fields[2], {bounded, move});
    }
    return cache;
}

void remember(AnalysisCache& cache, const std::string& key, const CachedAnswer& answer)
{
    // An update keeps the entry's place; only new keys go to the end, so trimming at write time
    // drops the keys that were first seen longest ago.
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

void forget(AnalysisCache& cache, const std::string& key)
{
    const auto found = cache.index.find(key);
    // The key is noted even when it is absent, so writeMerged can still drop it from a file
    // another run has written since.
    cache.forgotten.push_back(key);
    if (found == cache.index.end())
        return;
    // Erasing shifts every later index, so the map is rebuilt, and each forget costs a pass over
    // the whole table.
    cache.entries.erase(cache.entries.begin() + static_cast<std::ptrdiff_t>(found->second));
    cache.index.clear();
    for (std::size_t k = 0; k < cache.entries.size(); ++k)
        cache.index.emplace(cache.entries[k].first, k);
}

namespace {

// The file as it is now, without the forgotten keys, with the table's
// answers over it; the caller holds the lock.
std::string writeMerged(const std::string& path, const AnalysisCache& cache)
{
    // Unchanged since it was read: the table is already the merge.
    AnalysisCache merged;
    // A matching stamp means nothing else wrote the file, so the table is written as it is;
    // otherwise the file is read again, the forgotten keys are removed, and this table's answers
    // are laid over it, ours winning on a shared key.
    const bool changed = stampOf(path) != cache.read;
    if (changed) {
        merged = readCache(path);
        for (const std::string& key : cache.forgotten)
            forget(merged, key);
        for (const auto& [key, answer] : cache.entries)
            remember(merged, key, answer);
    }
    const AnalysisCache& written = changed ? merged : cache;
    std::string text;
    // Only the last MOST_ENTRIES entries are written: with 100005 entries, the first 5 are
    // dropped.
    const std::size_t first = written.entries.size() > MOST_ENTRIES ? written.entries.size() - MOST_ENTRIES : 0;
    for (std::size_t k = first; k < written.entries.size(); ++k) {
        const auto& [key, answer] = written.entries[k];
        text += key + '\t' + evalText(answer.evaluation) + '\t' + (answer.bestMove.empty() ? "-" : answer.bestMove) +
                '\n';
    }
    std::string temporary = path + ".XXXXXX";
    // The temporary file lies in the cache's own folder, so the rename replaces the cache in one
    // step and a reader sees either the old file whole or the new one.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return "cannot write " + path + ": " + std::strerror(errno);
    std::string failed = writeAll(fd, text);
    if (::close(fd) != 0 && failed.empty())
        failed = std::strerror(errno);
    // The rename happens only after a full write and a good close; on any failure the temporary is
    // removed and the old file stays as it was.
    if (failed.empty() && ::rename(temporary.c_str(), path.c_str()) != 0)
        failed = std::strerror(errno);
    if (!failed.empty()) {
        ::unlink(temporary.c_str());
        return "cannot write " + path + ": " + failed;
    }
    return {};
}

}  // namespace

std::string writeCache(const std::string& path, const AnalysisCache& cache)
{
    const std::filesystem::path target(path);
    std::error_code error;
    // Folders are made as needed; a folder that already exists is not an error.
    std::filesystem::create_directories(target.parent_path(), error);
    if (error)
        return "cannot make " + target.parent_path().string() + ": " + error.message();
    const std::string lockPath = path + ".lock";
    // The lock is a separate file, so the cache itself can be replaced by rename while the lock is
    // held.
    const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock < 0)
        return "cannot lock " + lockPath + ": " + std::strerror(errno);
    const auto deadline = std::chrono::steady_clock::now() + LOCK_WAIT;
    // The lock is tried without blocking every 20 ms until LOCK_WAIT runs out, about 500 tries for
    // 10 s; an interrupted try is retried too.
    while (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
            // At the deadline errno still holds EWOULDBLOCK from the last try, so the message
            // names another analysis as the holder.
            const std::string why = errno == EWOULDBLOCK ? "another analysis holds it" : std::strerror(errno);
            ::close(lock);
            return "cannot lock " + lockPath + ": " + why;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The merge and the rename both happen under the lock, so two runs cannot each merge against
    // the same old file.
    const std::string failed = writeMerged(path, cache);
    // Closing the lock file releases the lock.
    ::close(lock);
    return failed;
}

}  // namespace tovarune::engine
