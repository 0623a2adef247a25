/*
 * Passes one engine analysis from the recorder that starts the parts to each part through a file
 * named in an environment variable. handAnalysisToParts runs in that recorder: it writes the
 * analysis text into a new private folder and gives back the variable's entry and the folder to
 * remove afterwards. readHandedAnalysis runs in each part: it reads that file, parses it against
 * the game's start and moves, and adds the result to the game's record. An empty value of the
 * variable tells a part that there is no analysis.
 */
#include "tools/record/parts_analysis.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include "tools/engine/analysis_text.h"
#include "tools/game/analysis_record.h"

namespace engine = tovarune::engine;

namespace {

// The one variable that both sides use: the recorder sets it and the parts read it.
constexpr char ANALYSIS_FILE[] = "TOVARUNE_RECORD_ANALYSIS";

}  // namespace

HandedAnalysis readHandedAnalysis(GameInput& game)
{
    // A game with no record has nowhere to put an analysis, so it goes without one even when a
    // path is given.
    const char* path = std::getenv(ANALYSIS_FILE);
    // The recorder that started this part went without an analysis.
    if (path == nullptr || *path == '\0' || !game.record)
        return {};
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    // Parsing happens only when the file opened and was read. A file that is missing or will not
    // parse gives an error naming the path.
    std::optional<engine::GameAnalysis> analysis =
        file ? engine::parseAnalysisText(text.str(), game.start, game.moves) : std::nullopt;
    if (!analysis)
        return {std::nullopt, "cannot read the analysis the recorder handed over in " + std::string(path)};
    addAnalysis(*game.record, *analysis);
    return {std::move(analysis), {}};
}

PartsAnalysis handAnalysisToParts(const std::optional<engine::GameAnalysis>& analysis,
                                  const std::filesystem::path& temporary)
{
    // The entry is still given, with an empty value, which readHandedAnalysis takes as no
    // analysis. No folder is made, so none is returned.
    if (!analysis)
        return {std::string(ANALYSIS_FILE) + "=", {}, {}};
    // mkdtemp replaces the six X characters in place with a unique name and makes the folder
    // readable by this user only.
    std::string folder = temporary.string() + ".analysis-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr)
        return {{}, "cannot make a folder beside " + temporary.string() + " for the recording's parts: " +
                        std::strerror(errno), {}};
    const std::string file = folder + "/analysis.txt";
    // O_EXCL makes the open fail if the name already exists, O_NOFOLLOW refuses a symbolic link,
    // and O_CLOEXEC keeps the descriptor out of the processes started later.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    int error = fd < 0 ? errno : 0;
    const std::string text = engine::analysisText(*analysis);
    // Short writes continue from where they stopped and EINTR is retried. A write of zero bytes
    // counts as ENOSPC so the loop cannot spin.
    for (std::size_t written = 0; error == 0 && written < text.size();) {
        const ssize_t step = ::write(fd, text.data() + written, text.size() - written);
        if (step > 0)
            written += static_cast<std::size_t>(step);
        else if (step == 0 || errno != EINTR)
            error = step == 0 ? ENOSPC : errno;
    }
    // A failure to close is reported only when nothing failed earlier, so the first cause is kept.
    if (fd >= 0 && ::close(fd) != 0 && error == 0)
        error = errno;
    // The folder comes back even on error, so the caller can still remove it.
    if (error != 0)
        return {{}, "cannot write " + file + " for the recording's parts: " + std::strerror(error), folder};
    return {std::string(ANALYSIS_FILE) + "=" + file, {}, folder};
}
