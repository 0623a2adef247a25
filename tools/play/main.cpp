#include <GL/freeglut.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/frame_capture.h"
#include "tools/common/held_output.h"
#include "assets/load_reasons.h"
#include "replay/game_timeline.h"
#include "replay/script_text.h"
#include "tools/common/data_folder.h"
#include "tools/overlay/draw_caption.h"
#include "tools/common/game_input.h"
#include "tools/play/play_options.h"
#include "tools/play/player_text.h"
#include "tools/play/player_window.h"

namespace {

constexpr int BAD_COMMAND_LINE = 2;
constexpr float TICKS_PER_SECOND = 60;
// A replay that has not ended after a day of ticks never will be watched to its end.
constexpr int64_t MAX_TICKS = int64_t{24} * 60 * 60 * 60;

int fail(const std::string& message, int status = 1)
{
    std::fprintf(stderr, "tovarune-play: %s\n", message.c_str());
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    const ParsedPlayOptions parsed = parsePlayOptions(std::vector<std::string_view>(argv + 1, argv + argc));
    if (!parsed.options)
        return fail(parsed.error + " (see tovarune-play --help)", BAD_COMMAND_LINE);
    const PlayOptions& options = *parsed.options;
    if (options.help) {
        std::fputs(std::string(playUsageText()).c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : fail("cannot write to standard output");
    }
    reportLoadReasonsOnStderr("tovarune-play");

    // The game is read and timed before any window opens, so a game that
    // cannot be played is refused without one.
    const std::string dataFolder = findDataFolder(options.dataFolder);
    const std::string inputPath =
        !options.input.empty() ? options.input : dataFolder == "." ? "gameplan.txt" : dataFolder + "/gameplan.txt";
    const GameInputResult loaded = loadGameInput(inputPath, options.game, false);
    if (!loaded.input)
        return fail(loaded.error);
    const GameInput& game = *loaded.input;
    const GameRecord* record = game.record ? &*game.record : nullptr;
    const GameTimeline timeline =
        buildTimeline(game.scriptText, TICKS_PER_SECOND, record ? &record->moves : nullptr, MAX_TICKS);
    if (!timeline.finished)
        return fail(inputPath + ": the replay does not end within a day");

    // The viewer reads its files from its working directory.
    if (::chdir(dataFolder.c_str()) != 0)
        return fail("cannot enter the data folder " + dataFolder + ": " + std::strerror(errno));
    holdStdout(options.verbose);
    char* viewerArguments[] = {argv[0], nullptr};
    Scene& scene = startInProcess(1, viewerArguments);
    releaseStdout();
    // The game is the one read above, whatever start-up found on disk.
    if (scene.moveScript != nullptr)
        std::fclose(scene.moveScript);
    scene.moveScript = openScriptText(game.scriptText);
    glutSetWindowTitle(playerWindowTitle(record).c_str());
    glutPositionWindow(50, 50);

    std::unique_ptr<CaptionFont> font = loadCaptionFont();
    if (!font)
        fail(FONT_MISSING_ADVICE);

    Player player;
    player.scene = &scene;
    player.start = takeReplaySnapshot(scene);
    player.scriptText = game.scriptText;
    player.timeline = &timeline;
    // A bare move script has no captions or marks, as in a recording.
    player.look = {CameraView::Orbit, false, record != nullptr, record ? font.get() : nullptr, &timeline, record};
    player.font = font.get();
    player.ticksPerSecond = TICKS_PER_SECOND;
    if (const char* stateFile = std::getenv("TOVARUNE_PLAY_STATE"))
        player.stateFile = stateFile;
    drawFirstFrame(scene);
    runPlayer(player);
}
