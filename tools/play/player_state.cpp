#include "tools/play/player_state.h"

#include <algorithm>
#include <cstdio>

#include "tools/play/seek_targets.h"

int64_t shownTick(const PlayerState& state)
{
    return state.seek.value_or(state.tick);
}

void pressPlayerKey(PlayerState& state, PlayerKey key, const GameTimeline& timeline, double nowSeconds,
                    float orbitYaw)
{
    const int64_t from = shownTick(state);
    ++state.keysPressed;
    switch (key) {
    case PlayerKey::PlayPause:
        // Play at the end starts the game again.
        if (state.paused && from >= timeline.lengthTicks)
            state.seek = 0;
        state.paused = !state.paused;
        break;
    case PlayerKey::NextMove:
        state.seek = nextMoveStart(timeline, from);
        break;
    case PlayerKey::PreviousMove: {
        const bool repeated = nowSeconds - state.lastLeftSeconds <= REPEAT_LEFT_SECONDS;
        state.seek = previousMoveStart(timeline, repeated ? std::min(from, state.lastLeftTarget) : from);
        state.lastLeftSeconds = nowSeconds;
        state.lastLeftTarget = *state.seek;
        break;
    }
    case PlayerKey::Start:
        state.seek = 0;
        break;
    case PlayerKey::End:
        state.seek = timeline.lengthTicks;
        break;
    case PlayerKey::Faster:
        state.pace = fasterPace(state.pace);
        break;
    case PlayerKey::Slower:
        state.pace = slowerPace(state.pace);
        break;
    case PlayerKey::CycleCamera:
        state.camera = nextCamera(state.camera);
        break;
    case PlayerKey::FlipCamera:
        state.camera = flippedCamera(state.camera, orbitYaw);
        break;
    case PlayerKey::Help:
        state.help = !state.help;
        break;
    case PlayerKey::MoveList:
        state.moveList = !state.moveList;
        break;
    }
    if (key != PlayerKey::PreviousMove)
        state.lastLeftSeconds = -1e9;
}

int64_t ticksToRun(PlayerState& state, const GameTimeline& timeline, int64_t dueTicks)
{
    if (state.paused || state.seek)
        return 0;
    const int64_t left = std::max<int64_t>(0, timeline.lengthTicks - state.tick);
    if (dueTicks >= left)
        state.paused = true;
    return std::min(dueTicks, left);
}

std::string describePlayerState(const PlayerState& state, const GameTimeline& timeline)
{
    const std::optional<std::size_t> move = moveAtTick(timeline, state.tick);
    char line[256];
    std::snprintf(line, sizeof line, "tick=%lld move=%zu moves=%zu end=%lld paused=%d pace=%g camera=%s list=%d frames=%lld keys=%lld",
                  static_cast<long long>(state.tick), move ? *move + 1 : 0, timeline.moves.size(),
                  static_cast<long long>(timeline.lengthTicks), state.paused ? 1 : 0, PACES[state.pace],
                  std::string(cameraName(state.camera)).c_str(), state.moveList ? 1 : 0,
                  static_cast<long long>(state.framesDrawn),
                  static_cast<long long>(state.keysPressed));
    return line;
}
