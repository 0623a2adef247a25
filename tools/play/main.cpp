/*
 * Runs the interactive player: it parses the command line, answers help or version, and opens and
 * times the game with no window. Only then does it start the viewer and hand a configured Player
 * to runPlayer. Each early failure prints a tovarune-play message on standard error and returns
 * its status, 2 for a bad command line. The Player keeps pointers to the scene, the timeline, the
 * font and the player's own comments, so these must outlive runPlayer.
 */
#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_capture.h"
#include "assets/load_reasons.h"
#include "tools/cli/pace_options.h"
#include "tools/game/open_game.h"
#include "tools/game/tool_viewer.h"
#include "tools/overlay/draw_caption.h"
#include "tools/play/move_list.h"
#include "tools/play/play_options.h"
#include "tools/play/player_clock.h"
#include "tools/play/player_text.h"
#include "tools/play/player_window.h"
#include "tools/play/state_report.h"
#include "tools/presentation/game_timeline.h"
#include "tools/presentation/replay_limits.h"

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
        // A failed flush, such as one to a closed pipe, becomes status 1.
        return std::fflush(stdout) == 0 ? 0 : fail("cannot write to standard output");
    }
    reportLoadReasonsOnStderr("tovarune-play");

    // The game is read and timed before any window opens, so a game that
    // cannot be played is refused without one.
    GameRequest request;
    request.dataFolder = options.dataFolder;
    request.input = options.input;
    request.game = options.game;
    request.forPlayer = options.forPlayer;
    request.analysis = options.analysis;
    // Only for the analysis: the window, once open, is closed as windows are.
    request.stopSignalsWhileAnalysing = true;
    request.program = "tovarune-play";
    const OpenedGame opened = openGame(request);
    if (!opened.game) {
        // Only a player name that matched no tag points to --help; other failures keep the message
        // and the status that openGame gave.
        const bool badName = opened.failedAt == GameOpenStep::Player;
        return fail(badName ? opened.error + " (see tovarune-play --help)" : opened.error, opened.status);
    }
    std::optional<PlayerCamera> camera = options.camera;
    // A side found from --for decides the camera over --camera.
    if (opened.playerIsWhite)
        camera = *opened.playerIsWhite ? PlayerCamera::WhiteSide : PlayerCamera::BlackSide;
    const GameInput& game = *opened.game;
    // Null for a bare move script; whether it is present chooses the pace, the default camera and
    // which overlays show.
    const GameRecord* record = game.record ? &*game.record : nullptr;
    const GameTimeline timeline =
        buildTimeline(game.scriptText, TICKS_PER_SECOND, record,
                      maxReplayTicks(TICKS_PER_SECOND));
    // An unfinished timeline means the replay reached maxReplayTicks before its end.
    if (!timeline.finished)
        return fail(opened.inputPath + ": the replay does not end within a day");

    const ToolViewer viewer = startToolViewer(argv[0], opened.dataFolder, options.verbose, game.scriptText);
    if (viewer.scene == nullptr)
        return fail(viewer.error);
    Scene& scene = *viewer.scene;
    glutSetWindowTitle(playerWindowTitle(record).c_str());
    glutPositionWindow(50, 50);

    std::unique_ptr<CaptionFont> font = loadCaptionFont();
    // A missing font is reported but is not fatal; the player runs with a null font.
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
    // Without a side or --camera, a PGN game starts at White's side and a bare script at the
    // orbit.
    player.state.camera = camera.value_or(record != nullptr ? PlayerCamera::WhiteSide : PlayerCamera::Orbit);
    player.state.orbitYaw = scene.camera->yaw;
    player.tilt = options.tilt;
    player.start = takeReplaySnapshot(scene);
    player.scriptText = game.scriptText;
    player.timeline = &timeline;
    // A bare move script has no captions or marks, as in a recording; the
    // material shows always.
    const OverlayChoice choice{.marks = record != nullptr,
                               .captions = record != nullptr,
                               .comments = options.comments,
                               .material = true,
                               .arrows = options.arrows};
    player.look = overlayLookOf(choice, timeline, record, font.get(), &player.comments);
    player.font = font.get();
    player.ticksPerSecond = TICKS_PER_SECOND;
    // The state report is hooked up only when TOVARUNE_PLAY_STATE is set; the lambda keeps its own
    // copy of the path.
    if (const char* stateFile = std::getenv("TOVARUNE_PLAY_STATE"))
        player.afterFrame = [path = std::string(stateFile)](const Player& shown) { writeStateReport(shown, path); };
    drawFirstFrame(scene);
    runPlayer(player);
}
