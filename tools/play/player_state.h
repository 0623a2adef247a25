#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "replay/game_timeline.h"
#include "tools/play/camera_choice.h"
#include "tools/play/pace.h"

// What the player's keys change, kept apart from the window so that every
// key's effect is plain data.
struct PlayerState {
    int64_t tick = 0;             // update ticks the scene has run
    std::optional<int64_t> seek;  // the tick the next frame shows; keys only move it
    bool paused = false;
    std::size_t pace = NORMAL_PACE;  // index into PACES
    PlayerCamera camera = PlayerCamera::Orbit;
    bool help = false;
    bool moveList = false;
    // A second Left soon after one goes on from where the first one went,
    // rather than back to the start of the move played since.
    double lastLeftSeconds = -1e9;
    int64_t lastLeftTarget = 0;
    int64_t framesDrawn = 0;
    int64_t keysPressed = 0;  // lets a reader of the state tell a key's frame
};

enum class PlayerKey { PlayPause, NextMove, PreviousMove, Start, End, Faster, Slower, CycleCamera, FlipCamera, Help,
                       MoveList };

// How soon a second Left counts as "once more".
inline constexpr double REPEAT_LEFT_SECONDS = 1.0;

// The tick the keys work from: where a seek asked for goes, else the present.
int64_t shownTick(const PlayerState& state);

// Applies one key at real time `nowSeconds`. `orbitYaw` is the orbiting
// camera's yaw, which F needs from the orbit. Seeks are only recorded.
void pressPlayerKey(PlayerState& state, PlayerKey key, const GameTimeline& timeline, double nowSeconds,
                    float orbitYaw);

// The clock reaching the end of the timeline: the player stops there.
// Returns the ticks to run now, at most what is left.
int64_t ticksToRun(PlayerState& state, const GameTimeline& timeline, int64_t dueTicks);

// One line for tests and scripts: tick, move number (0 before the first
// move), moves, paused, pace, camera, move list shown, frames drawn, keys
// pressed.
std::string describePlayerState(const PlayerState& state, const GameTimeline& timeline);
