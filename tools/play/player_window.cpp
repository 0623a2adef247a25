#include "tools/play/player_window.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "app/callbacks.h"
#include "app/frame_capture.h"
#include "replay/replay_run.h"
#include "tools/overlay/draw_caption.h"
#include "tools/play/move_list.h"
#include "tools/play/player_text.h"

namespace {

Player* thePlayer = nullptr;

double monotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void onPlayerIdle();

// Paused, nothing is due until a key: no idle callback, no CPU.
void followClock(Player& player)
{
    if (!clockRunning(player.state)) {
        glutIdleFunc(nullptr);
        return;
    }
    glutIdleFunc(onPlayerIdle);
    player.clockSeconds = monotonicSeconds();
    player.pacer = {};
}

// The scene brought to the tick the clock's frame shows: run on from where
// it is, or started over and run, undrawn, to an earlier tick, so the
// picture is exactly what continuous play shows there.
void showClockFrame(Player& player)
{
    const int64_t tick = tickAtFrame(player.clock, player.state.frame);
    const bool startedOver = tick < player.state.tick;
    if (startedOver) {
        restoreReplaySnapshot(*player.scene, player.start, player.scriptText);
        player.state.tick = 0;
    }
    advanceReplay(*player.scene, player.ticksPerSecond, tick - player.state.tick);
    player.state.tick = tick;
    // The time the undrawn run took is not play: the clock goes on from now.
    if (startedOver)
        player.clockSeconds = monotonicSeconds();
}

void drawPlayerFrame(Player& player)
{
    Scene& scene = *player.scene;
    PlayerState& state = player.state;
    showClockFrame(player);
    const PlayerPanelLayout layout = playerPanelLayout(scene.windowWidth, scene.windowHeight, state.moveList);
    const int boardWidth = boardViewWidth(layout, scene.windowWidth, state.moveList);
    applyPlayerCamera(scene, state.camera, player.freeCamera, state.orbitYaw, player.tilt, boardWidth);
    // The cards sit over the board, clear of the move list.
    player.look.cardWidth = boardWidth;
    player.look.panels.blackAtBottom = state.camera == PlayerCamera::BlackSide;
    // With the moves hidden the status keeps the top-right corner.
    player.look.panels.panelTop = state.moveList ? 0 : layout.rect.y + layout.rect.height;
    const bool beforeFirstMove = !moveAtTick(*player.timeline, state.tick);
    drawOverlaidFrame(scene, player.look, state.tick, beforeFirstMove);
    if (player.font != nullptr) {
        const std::optional<std::size_t> move = moveAtFrame(player.clock, state.frame);
        player.firstRow = firstRowShown(player.rows, move, layout.listRows);
        drawTextPanel(*player.font,
                      playerPanel(layout, statusLines(state, player.clock, *player.timeline, player.look.record), player.rows,
                                  player.firstRow, move, *player.timeline, player.look.comments != nullptr),
                      scene.windowWidth, scene.windowHeight);
    }
    if (state.help && player.font != nullptr)
        drawCaption(*player.font, keysCard(), scene.windowWidth, scene.windowHeight);
}

void onPlayerDisplay()
{
    Player& player = *thePlayer;
    drawPlayerFrame(player);
    ++player.state.framesDrawn;
    if (player.afterFrame)
        player.afterFrame(player);
    glutSwapBuffers();
}

// The viewer's reshape, and a frame at the new size even while paused.
void onPlayerReshape(int width, int height)
{
    onReshape(width, height);
    glutPostRedisplay();
}

void onPlayerIdle()
{
    Player& player = *thePlayer;
    PlayerState& state = player.state;
    const double now = monotonicSeconds();
    const double seconds = now - player.clockSeconds;
    player.clockSeconds = now;
    const float yaw = state.orbitYaw;
    turnOrbit(state, seconds, player.scene->camera->yawRate);
    const int64_t due = ticksDue(player.pacer, seconds, paceFactor(state.pace), player.clock.framesPerSecond);
    const int64_t before = tickAtFrame(player.clock, state.frame);
    runClock(state, player.clock, due);
    const bool turned = state.camera == PlayerCamera::Orbit && state.orbitYaw != yaw;
    const bool stopped = !clockRunning(state);
    if (turned || stopped || tickAtFrame(player.clock, state.frame) != before)
        glutPostRedisplay();
    if (stopped)
        followClock(player);
    else if (!turned)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// After any key: the idle callback follows the clock, the free camera takes
// over where the orbit stands, and the frame is drawn again.
void afterKey(Player& player, bool wasRunning, PlayerCamera wasCamera)
{
    if (clockRunning(player.state) != wasRunning)
        followClock(player);
    if (player.state.camera == PlayerCamera::Free && wasCamera != PlayerCamera::Free) {
        OrbitCamera orbit = *player.scene->camera;
        orbit.yaw = player.state.orbitYaw;
        player.freeCamera = freeCameraFrom(orbit);
    }
    glutPostRedisplay();
}

void press(PlayerKey key)
{
    Player& player = *thePlayer;
    const bool wasRunning = clockRunning(player.state);
    const PlayerCamera wasCamera = player.state.camera;
    const float yaw = wasCamera == PlayerCamera::Free ? player.freeCamera.yaw : player.state.orbitYaw;
    pressPlayerKey(player.state, key, player.clock, yaw);
    afterKey(player, wasRunning, wasCamera);
}

// Digits, Enter and Backspace: a move number typed to go to.
void typeNumberKey(unsigned char key)
{
    Player& player = *thePlayer;
    const bool wasRunning = clockRunning(player.state);
    if (key == '\r' || key == '\n')
        enterMoveNumber(player.state, player.clock, *player.timeline);
    else if (key == 8 || key == 127)
        eraseDigit(player.state);
    else
        typeDigit(player.state, static_cast<char>(key));
    afterKey(player, wasRunning, player.state.camera);
}

void onPlayerKey(unsigned char key, int, int)
{
    switch (key) {
    case 27:
        std::exit(0);
    case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
    case '\r': case '\n': case 8: case 127:
        return typeNumberKey(key);
    case ' ':
        return press(PlayerKey::PlayPause);
    case '+':
    case '=':
        return press(PlayerKey::Faster);
    case '-':
        return press(PlayerKey::Slower);
    case 'c':
    case 'C':
        return press(PlayerKey::CycleCamera);
    case 'f':
    case 'F':
        return press(PlayerKey::FlipCamera);
    case 'h':
    case 'H':
        return press(PlayerKey::Help);
    case 'l':
    case 'L':
        return press(PlayerKey::MoveList);
    default:
        return;
    }
}

void onPlayerSpecialKey(int key, int x, int y)
{
    switch (key) {
    case GLUT_KEY_RIGHT:
        return press(PlayerKey::NextMove);
    case GLUT_KEY_LEFT:
        return press(PlayerKey::PreviousMove);
    case GLUT_KEY_HOME:
        return press(PlayerKey::Start);
    case GLUT_KEY_END:
        return press(PlayerKey::End);
    case GLUT_KEY_UP:
        return press(PlayerKey::Faster);
    case GLUT_KEY_DOWN:
        return press(PlayerKey::Slower);
    default:
        onSpecialKey(key, x, y);  // F2 as in the viewer
    }
}

// A click on a move in the list goes to the position after it. In the free
// camera, a drag with the left button turns it about the board and the wheel
// (buttons 3 and 4) brings it nearer or farther.
void onPlayerMouse(int button, int buttonState, int x, int y)
{
    Player& player = *thePlayer;
    if (button == GLUT_LEFT_BUTTON && buttonState == GLUT_DOWN && player.state.moveList) {
        const PlayerPanelLayout layout =
            playerPanelLayout(player.scene->windowWidth, player.scene->windowHeight, true);
        if (const std::optional<std::size_t> move = moveAtPoint(layout, player.rows, player.firstRow, x, y)) {
            const bool wasRunning = clockRunning(player.state);
            ++player.state.keysPressed;
            goToPosition(player.state, player.clock, move);
            return afterKey(player, wasRunning, player.state.camera);
        }
    }
    if (player.state.camera != PlayerCamera::Free)
        return;
    if (button == GLUT_LEFT_BUTTON) {
        player.dragging = buttonState == GLUT_DOWN;
        player.dragX = x;
        player.dragY = y;
    } else if ((button == 3 || button == 4) && buttonState == GLUT_DOWN) {
        zoomFreeCamera(player.freeCamera, button == 3 ? 1 : -1);
        glutPostRedisplay();
    }
}

void onPlayerDrag(int x, int y)
{
    Player& player = *thePlayer;
    if (!player.dragging || player.state.camera != PlayerCamera::Free)
        return;
    dragFreeCamera(player.freeCamera, x - player.dragX, y - player.dragY);
    player.dragX = x;
    player.dragY = y;
    glutPostRedisplay();
}

}  // namespace

void runPlayer(Player& player)
{
    thePlayer = &player;
    glutDisplayFunc(onPlayerDisplay);
    glutReshapeFunc(onPlayerReshape);
    glutKeyboardFunc(onPlayerKey);
    glutSpecialFunc(onPlayerSpecialKey);
    glutMouseFunc(onPlayerMouse);
    glutMotionFunc(onPlayerDrag);
    followClock(player);
    glutMainLoop();
    std::exit(0);
}
