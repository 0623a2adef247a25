#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/presentation/game_timeline.h"
#include "replay/replay_snapshot.h"
#include "scene/camera_view.h"
#include "scene/scene.h"
#include "tools/overlay/comment_layout.h"
#include "tools/overlay/overlaid_frame.h"
#include "tools/play/free_camera.h"
#include "tools/play/move_list.h"
#include "tools/play/pace.h"
#include "tools/play/player_clock.h"
#include "tools/play/player_state.h"

// Everything the player's window callbacks work on.
struct Player {
    Scene* scene = nullptr;
    ReplaySnapshot start;
    std::string scriptText;
    const GameTimeline* timeline = nullptr;
    PlayerClock clock;
    std::vector<MoveListRow> rows;  // the move list
    std::size_t firstRow = 0;       // the list's first row as last drawn, for clicks
    OverlayLook look;
    CommentCache comments;          // the look's, when comments are shown
    CaptionFont* font = nullptr;    // for the keys, the status and the move list; null: not shown
    float ticksPerSecond = 60;
    PlayerState state;
    TickPacer pacer;
    double clockSeconds = 0;  // the real time the clock last read
    // Run once a frame is drawn, before it is shown (the tests' state report).
    std::function<void(const Player&)> afterFrame;
    FreeCamera freeCamera;    // where the free camera stands
    float tilt = DEFAULT_TILT_DEGREES;  // of the white and black views
    bool dragging = false;    // the left button is down in the free camera
    int dragX = 0, dragY = 0;
};

// Installs the player's callbacks in place of the viewer's and runs GLUT's
// main loop, which never returns (Escape ends the process).
[[noreturn]] void runPlayer(Player& player);
