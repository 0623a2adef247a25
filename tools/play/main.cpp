#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_capture.h"
#include "assets/load_reasons.h"
#include "tools/presentation/game_timeline.h"
#include "tools/game/analyse_input.h"
#include "tools/game/data_folder.h"
#include "tools/game/game_input.h"
#include "tools/cli/pace_options.h"
#include "tools/game/player_side.h"
#include "tools/presentation/replay_limits.h"
#include "tools/process/stop_signals.h"
#include "tools/game/tool_viewer.h"
#include "tools/overlay/draw_caption.h"
#include "tools/play/move_list.h"
#include "tools/play/player_clock.h"
#include "tools/play/play_options.h"
#include "tools/play/player_text.h"
#include "tools/play/player_window.h"
#include "tools/play/state_report.h"

namespace {

constexpr int BAD_COMMAND_LINE = 2;
constexpr float TICKS_PER_SECOND = 60;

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
    if (options.help || options.version) {
        const std::string text = options.help ? playUsageText() : versionLine(playOptionTable().tool) + "\n";
        std::fputs(text.c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : fail("cannot write to standard output");
    }
    reportLoadReasonsOnStderr("tovarune-play");

    // The game is read and timed before any window opens, so a game that
    // cannot be played is refused without one.
    const std::string dataFolder = findDataFolder(options.dataFolder);
    const std::string inputPath = gameInputPath(options.input, dataFolder);
    GameInputResult loaded = loadGameInput(inputPath, options.game, MissingScript::Refused);
    if (!loaded.input)
        return fail(loaded.error);
    std::optional<PlayerCamera> camera = options.camera;
    if (!options.forPlayer.empty()) {
        const PlayerSideFound side =
            sideOfPlayer(loaded.input->record ? &*loaded.input->record : nullptr, options.forPlayer);
        if (!side.white)
            return fail(side.error + " (see tovarune-play --help)", BAD_COMMAND_LINE);
        camera = *side.white ? PlayerCamera::WhiteSide : PlayerCamera::BlackSide;
    }
    if (options.analysis.analyse) {
        // Only for the analysis: the window, once open, is closed as windows are.
        installStopSignals();
        const InputAnalysis analysed = analyseInput(*loaded.input, options.analysis);
        for (const std::string& warning : analysed.warnings)
            std::fprintf(stderr, "tovarune-play: warning: %s\n", warning.c_str());
        if (!analysed.error.empty())
            return fail(analysed.error, analysed.status);
        removeStopSignals();
    }
    const GameInput& game = *loaded.input;
    const GameRecord* record = game.record ? &*game.record : nullptr;
    const GameTimeline timeline =
        buildTimeline(game.scriptText, TICKS_PER_SECOND, record,
                      maxReplayTicks(TICKS_PER_SECOND));
    if (!timeline.finished)
        return fail(inputPath + ": the replay does not end within a day");

    const ToolViewer viewer = startToolViewer(argv[0], dataFolder, options.verbose, game.scriptText);
    if (viewer.scene == nullptr)
        return fail(viewer.error);
    Scene& scene = *viewer.scene;
    glutSetWindowTitle(playerWindowTitle(record).c_str());
    glutPositionWindow(50, 50);

    std::unique_ptr<CaptionFont> font = loadCaptionFont();
    if (!font)
        fail(FONT_MISSING_ADVICE);

    Player player;
    player.scene = &scene;
    player.state.pace.byMove = pacedByMove(options.pace, record != nullptr);
    player.state.pace.move = movePaceOf(options.pace);
    player.state.pace.speed = options.pace.speed.value_or(1);
    player.clock = player.state.pace.byMove ? movePacedClock(timeline, player.state.pace.move)
                                            : replayPacedClock(timeline, player.state.pace.speed);
    player.rows = moveListRows(timeline);
    player.state.camera = camera.value_or(record != nullptr ? PlayerCamera::WhiteSide : PlayerCamera::Orbit);
    player.state.orbitYaw = scene.camera->yaw;
    player.start = takeReplaySnapshot(scene);
    player.scriptText = game.scriptText;
    player.timeline = &timeline;
    // A bare move script has no captions or marks, as in a recording.
    player.look = {false, record != nullptr, record ? font.get() : nullptr, &timeline, record, std::nullopt, 0,
                   record != nullptr && options.comments ? &player.comments : nullptr};
    // The player shows the material always, the bar and clocks when the game carries them.
    player.look.panels = {true, true, true, false, font.get()};
    player.look.arrows = options.arrows && record != nullptr;
    player.font = font.get();
    player.ticksPerSecond = TICKS_PER_SECOND;
    if (const char* stateFile = std::getenv("TOVARUNE_PLAY_STATE"))
        player.afterFrame = [path = std::string(stateFile)](const Player& shown) { writeStateReport(shown, path); };
    drawFirstFrame(scene);
    runPlayer(player);
}
