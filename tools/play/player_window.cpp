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

// 64-bit FNV-1a of the frame, so a test can tell frames apart from the
// state file alone.
unsigned long long frameHash(const Image& image)
{
    unsigned long long hash = 14695981039346656037ull;
    for (const unsigned char byte : image.rgb) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Written whole under another name and renamed, so a reader never sees half.
void writeStateFile(const Player& player, unsigned long long hash)
{
    const std::string temporary = player.stateFile + ".new";
    FILE* file = std::fopen(temporary.c_str(), "w");
    if (file == nullptr)
        return;
    std::fprintf(file, "%s frame=%016llx\n", describePlayerState(player.state, *player.timeline).c_str(), hash);
    if (std::fclose(file) == 0)
        std::rename(temporary.c_str(), player.stateFile.c_str());
}

void onPlayerIdle();

// Paused, nothing is due until a key: no idle callback, no CPU.
void followPause(Player& player)
{
    if (player.state.paused) {
        glutIdleFunc(nullptr);
        return;
    }
    glutIdleFunc(onPlayerIdle);
    player.clockSeconds = monotonicSeconds();
    player.pacer = {};
}

// A seek starts the replay over and runs it, undrawn, to the tick asked
// for, so the picture is exactly what continuous play shows there.
void applySeek(Player& player)
{
    if (!player.state.seek)
        return;
    const int64_t tick = *player.state.seek;
    player.state.seek.reset();
    restoreReplaySnapshot(*player.scene, player.start, player.scriptText);
    advanceReplay(*player.scene, player.ticksPerSecond, tick);
    player.state.tick = tick;
    player.clockSeconds = monotonicSeconds();
}

void onPlayerDisplay()
{
    Player& player = *thePlayer;
    Scene& scene = *player.scene;
    applySeek(player);
    applyPlayerCamera(scene, player.state.camera, player.freeCamera);
    const bool beforeFirstMove = !moveAtTick(*player.timeline, player.state.tick);
    drawOverlaidFrame(scene, player.look, player.state.tick, beforeFirstMove);
    if (player.state.moveList && player.font != nullptr) {
        const MoveListView list =
            moveListAt(*player.timeline, player.state.tick, sidePanelRows(scene.windowHeight));
        drawSidePanel(*player.font, list.rows, list.current, scene.windowWidth, scene.windowHeight);
    }
    if (player.state.help && player.font != nullptr)
        drawCaption(*player.font, keysCard(), scene.windowWidth, scene.windowHeight);
    ++player.state.framesDrawn;
    if (!player.stateFile.empty())
        writeStateFile(player, frameHash(readBackBuffer(scene.windowWidth, scene.windowHeight)));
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
    const double now = monotonicSeconds();
    const int64_t due = ticksDue(player.pacer, now - player.clockSeconds, PACES[player.state.pace],
                                 player.ticksPerSecond);
    player.clockSeconds = now;
    const int64_t ticks = ticksToRun(player.state, *player.timeline, due);
    if (ticks > 0) {
        advanceReplay(*player.scene, player.ticksPerSecond, ticks);
        player.state.tick += ticks;
    }
    if (ticks > 0 || player.state.paused)
        glutPostRedisplay();
    if (player.state.paused)
        followPause(player);
    else if (ticks == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void press(PlayerKey key)
{
    Player& player = *thePlayer;
    const bool wasPaused = player.state.paused;
    const PlayerCamera wasCamera = player.state.camera;
    const float yaw = wasCamera == PlayerCamera::Free ? player.freeCamera.yaw : player.scene->camera->yaw;
    pressPlayerKey(player.state, key, *player.timeline, monotonicSeconds(), yaw);
    if (player.state.paused != wasPaused)
        followPause(player);
    if (player.state.camera == PlayerCamera::Free && wasCamera != PlayerCamera::Free)
        player.freeCamera = freeCameraFrom(*player.scene->camera);
    glutPostRedisplay();
}

void onPlayerKey(unsigned char key, int, int)
{
    switch (key) {
    case 27:
        std::exit(0);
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

// In the free camera, a drag with the left button turns it about the board
// and the wheel (buttons 3 and 4) brings it nearer or farther.
void onPlayerMouse(int button, int buttonState, int x, int y)
{
    Player& player = *thePlayer;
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
    followPause(player);
    glutMainLoop();
    std::exit(0);
}
