/*
 * Opens the game a tool's command line asks for. It finds the data folder and input path, refuses
 * an input that can be read only once when it must be read again, and loads the game. It then
 * picks the side of the player --for names and, when asked, runs the engine's analysis. Each
 * failure goes through failed(), which clears the game and records the step, message and exit
 * status, so callers test `game` alone.
 */
#include "tools/game/open_game.h"

#include <sys/stat.h>

#include <cstdio>
#include <utility>

#include "tools/game/analyse_input.h"
#include "tools/game/data_folder.h"
#include "tools/game/player_side.h"
#include "tools/process/stop_signals.h"

namespace {

// A pipe, a terminal or another device gives its bytes once. What is
// missing is reported when it is read.
bool readableAgain(const std::string& path)
{
    struct stat status = {};
    // A path that cannot be stat'ed counts as readable again, so a missing file passes here and
    // loadGameInput reports it with its own message.
    return ::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode);
}

OpenedGame failed(OpenedGame opened, GameOpenStep step, std::string error, int status)
{
    // A failure after loading drops the game already read, keeping the invariant that an unset
    // game means an error.
    opened.game.reset();
    opened.failedAt = step;
    opened.error = std::move(error);
    opened.status = status;
    return opened;
}

}  // namespace

OpenedGame openGame(const GameRequest& request)
{
    OpenedGame opened;
    opened.dataFolder = findDataFolder(request.dataFolder);
    opened.inputPath = gameInputPath(request.input, opened.dataFolder);
    // Checked before loading, since reading a pipe here would use up the bytes the later read
    // needs.
    if (!request.readAgainBecause.empty() && !readableAgain(opened.inputPath))
        return failed(std::move(opened), GameOpenStep::Input,
                      request.readAgainBecause + ": give it as a file, not " + opened.inputPath +
                          ", which can be read only once",
                      2);
    GameInputResult loaded = loadGameInput(opened.inputPath, request.game, request.missing);
    if (!loaded.input)
        return failed(std::move(opened), GameOpenStep::Input, loaded.error, 1);
    opened.game = std::move(loaded.input);
    GameInput& game = *opened.game;
    if (!request.forPlayer.empty()) {
        // A move script has no record; the null pointer lets sideOfPlayer give its "needs a PGN
        // game" error.
        const PlayerSideFound side = sideOfPlayer(game.record ? &*game.record : nullptr, request.forPlayer);
        if (!side.white)
            return failed(std::move(opened), GameOpenStep::Player, side.error, 2);
        opened.playerIsWhite = side.white;
    }
    if (!request.analysis.analyse)
        return opened;
    // The handlers are installed only around analyseInput and removed right after, so the rest of
    // the tool keeps the default signal behaviour.
    if (request.stopSignalsWhileAnalysing)
        installStopSignals();
    InputAnalysis analysed = analyseInput(game, request.analysis);
    if (request.stopSignalsWhileAnalysing)
        removeStopSignals();
    // Warnings are printed even when the analysis then fails.
    for (const std::string& warning : analysed.warnings)
        std::fprintf(stderr, "%.*s: warning: %s\n", static_cast<int>(request.program.size()), request.program.data(),
                     warning.c_str());
    // Kept before the error check, so a stopped analysis still reports its signal along with its
    // failure.
    opened.stopSignal = analysed.stopSignal;
    if (!analysed.error.empty())
        return failed(std::move(opened), GameOpenStep::Analysis, analysed.error, analysed.status);
    opened.analysis = std::move(analysed.analysis);
    return opened;
}
