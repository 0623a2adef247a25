#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/presentation/game_timeline.h"
#include "tools/play/camera_choice.h"
#include "tools/play/pace.h"
#include "tools/play/player_clock.h"

// What the player's keys change, kept apart from the window so that every
// key's effect is plain data.
struct PlayerState {
    int64_t tick = 0;   // update ticks the scene has run
    int64_t frame = 0;  // where the presentation clock stands; the next frame shows its tick
    bool paused = false;
    std::optional<int64_t> stepTo;  // one move under way, to stop on this frame
    PlayerPace pace;
    PlayerCamera camera = PlayerCamera::WhiteSide;
    float orbitYaw = 0;  // the orbit's view: it turns only while the game plays
    bool help = false;
    bool moveList = true;
    std::string typed;   // the digits of a move number typed so far
    std::string notice;  // shown until the next key
    int64_t framesDrawn = 0;
    int64_t keysPressed = 0;  // lets a reader of the state tell a key's frame
};

enum class PlayerKey { PlayPause, NextMove, PreviousMove, Start, End, Faster, Slower, CycleCamera, FlipCamera, Help,
                       MoveList };

// Whether the clock runs: playing, or one move being played.
bool clockRunning(const PlayerState& state);

// Applies one key. Moves go as chess boards step: Right plays the next move
// and stops after it (during that move: finishes it at once and plays the
// following one); Left, Home and End go at once to the position after the
// previous move, the start and the final position. `viewYaw` is where the
// orbiting or free camera stands, which F needs.
void pressPlayerKey(PlayerState& state, PlayerKey key, const PlayerClock& clock, float viewYaw);

// At once to the position after a move (the start for none), paused.
void goToPosition(PlayerState& state, const PlayerClock& clock, std::optional<std::size_t> afterMove);

// A digit of a move number typed (up to 18, which no game comes near).
void typeDigit(PlayerState& state, char digit);
void eraseDigit(PlayerState& state);

// Enter: to the position after White's move of the typed number; a number
// the game does not have leaves the position and says so in the notice.
void enterMoveNumber(PlayerState& state, const PlayerClock& clock, const GameTimeline& timeline);

// Moves the clock on by the frames due, stopping at the end of a move being
// stepped or of the game (then paused). Returns the frames it moved.
int64_t runClock(PlayerState& state, const PlayerClock& clock, int64_t dueFrames);

// The orbit turns at its own rate while the game plays, never while a move
// is stepped or the game is paused.
void turnOrbit(PlayerState& state, double seconds, float degreesPerSecond);

// "Paused · 0.5 s a move", "White to move" (on the final position of a
// finished game with a `record`, its result, "1-0 · checkmate"), then what is
// typed or the notice.
std::vector<std::string> statusLines(const PlayerState& state, const PlayerClock& clock, const GameTimeline& timeline,
                                     const GameRecord* record = nullptr);

// One line for tests and scripts: tick, move in play (0 before the first),
// the position shown (moves played, 0 at the start), moves, paused, stepping,
// pace, camera, move list shown, frames drawn, keys pressed and the status.
std::string describePlayerState(const PlayerState& state, const PlayerClock& clock, const GameTimeline& timeline,
                                const GameRecord* record = nullptr);
