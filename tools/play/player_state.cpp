/*
 * Keeps the player's state as plain data that keys, typed move numbers and the passing of clock
 * frames change, and turns it into status text. Each key handler counts the key in keysPressed,
 * and all of them except eraseDigit clear the notice. Positions are chosen by frame, from the
 * clock's moveStarts and settledAfter tables. A step sets stepTo while paused stays true, so
 * clockRunning holds until runClock reaches that frame and clears it. runClock advances the frame
 * with time and stops at stepTo or at the last frame; goToPosition and End jump there at once.
 */
#include "tools/play/player_state.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "tools/game/move_numbers.h"
#include "tools/presentation/game_display.h"

namespace {

// As many as a 64-bit number always holds: every digit typed counts, and
// "no move 12345" names what was typed.
constexpr std::size_t MAX_TYPED_DIGITS = 18;

// Plays one move from its start and stops at rest after it; past the last
// move, the final position.
void stepMove(PlayerState& state, const PlayerClock& clock, std::size_t move)
{
    // Paused with stepTo set, the clock still runs, so the move plays and runClock pauses on
    // reaching settledAfter.
    state.paused = true;
    // Right on the last move of a 40-move game asks for index 40: there is nothing to step, so it
    // goes to the final frame with no step pending.
    if (move >= clock.moveStarts.size()) {
        state.stepTo.reset();
        state.frame = clock.lastFrame;
        return;
    }
    state.frame = clock.moveStarts[move];
    state.stepTo = clock.settledAfter[move];
}

}  // namespace

bool clockRunning(const PlayerState& state)
{
    // A pending step runs the clock even though paused is true.
    return !state.paused || state.stepTo.has_value();
}

void goToPosition(PlayerState& state, const PlayerClock& clock, std::optional<std::size_t> afterMove)
{
    state.frame = positionFrame(clock, afterMove);
    state.stepTo.reset();
    state.paused = true;
}

void pressPlayerKey(PlayerState& state, PlayerKey key, const PlayerClock& clock, float viewYaw)
{
    ++state.keysPressed;
    state.notice.clear();
    // Read from the frame the key was pressed on, before any case changes it; nullopt before the
    // first move starts.
    const std::optional<std::size_t> move = moveAtFrame(clock, state.frame);
    switch (key) {
    case PlayerKey::PlayPause:
        // Space during a step plays on past it instead of stopping at its end.
        if (state.stepTo) {
            state.stepTo.reset();
            state.paused = false;
            break;
        }
        // Play at the end starts the game again.
        if (state.paused && state.frame >= clock.lastFrame)
            state.frame = 0;
        state.paused = !state.paused;
        break;
    case PlayerKey::NextMove:
        // Within index 2, Right starts index 3 from its first frame, so the move under way is cut
        // short; before any move, index 0.
        stepMove(state, clock, move ? *move + 1 : 0);
        break;
    case PlayerKey::PreviousMove:
        // The move in play counts as made, as on a board that shows its
        // result at once: Left goes to the position before it.
        goToPosition(state, clock, move && *move > 0 ? std::optional(*move - 1) : std::nullopt);
        break;
    case PlayerKey::Start:
        goToPosition(state, clock, std::nullopt);
        break;
    case PlayerKey::End:
        state.stepTo.reset();
        state.paused = true;
        state.frame = clock.lastFrame;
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
        state.camera = flippedCamera(state.camera, viewYaw);
        break;
    case PlayerKey::Help:
        state.help = !state.help;
        break;
    case PlayerKey::MoveList:
        state.moveList = !state.moveList;
        break;
    }
}

void typeDigit(PlayerState& state, char digit)
{
    ++state.keysPressed;
    state.notice.clear();
    if (digit >= '0' && digit <= '9' && state.typed.size() < MAX_TYPED_DIGITS)
        state.typed += digit;
}

void eraseDigit(PlayerState& state)
{
    ++state.keysPressed;
    if (!state.typed.empty())
        state.typed.pop_back();
}

void enterMoveNumber(PlayerState& state, const PlayerClock& clock, const GameTimeline& timeline)
{
    ++state.keysPressed;
    state.notice.clear();
    if (state.typed.empty())
        return;
    int64_t number = 0;
    // typeDigit lets in at most 18 digits, so the value fits in int64_t.
    std::from_chars(state.typed.data(), state.typed.data() + state.typed.size(), number);
    state.typed.clear();
    const auto moves = movesNumbered(timeline, number);
    if (!moves) {
        // The typed digits are already cleared, so the number must be typed again; the frame and
        // pause are untouched.
        state.notice = missingMove("no move", number, timeline);
        return;
    }
    goToPosition(state, clock, moves->first);
}

int64_t runClock(PlayerState& state, const PlayerClock& clock, int64_t dueFrames)
{
    if (!clockRunning(state) || dueFrames <= 0)
        return 0;
    // A stepTo past lastFrame is capped. Frame 100, stop 110, 25 frames due: frame 110, paused,
    // and 10 is returned.
    const int64_t stop = std::min(state.stepTo.value_or(clock.lastFrame), clock.lastFrame);
    const int64_t from = state.frame;
    state.frame = std::min(stop, state.frame + dueFrames);
    if (state.frame >= stop) {
        state.stepTo.reset();
        state.paused = true;
    }
    return state.frame - from;
}

void turnOrbit(PlayerState& state, double seconds, float degreesPerSecond)
{
    // Only free play turns the orbit; a step or a pause holds it still.
    if (!state.paused && !state.stepTo && seconds > 0)
        state.orbitYaw += static_cast<float>(seconds) * degreesPerSecond;
}

std::vector<std::string> statusLines(const PlayerState& state, const PlayerClock& clock, const GameTimeline& timeline,
                                     const GameRecord* record)
{
    std::vector<std::string> lines = {std::string(state.paused ? "Paused" : "Playing") + " \u00b7 " +
                                      paceText(state.pace)};
    if (!timeline.moves.empty()) {
        const std::optional<std::size_t> reached = positionAtFrame(clock, state.frame);
        // Before any position is reached, the side of the first move is to move: a first move by
        // White gives whiteMoved false, so "White to move".
        const bool whiteMoved = reached ? timeline.moves[*reached].move.white : !timeline.moves.front().move.white;
        // On the final position of a finished game, its result: nobody is to move.
        const bool ended = record != nullptr && timeline.finished && reached && *reached + 1 == timeline.moves.size();
        const Card result = ended ? resultCard(*record) : Card{};
        // A result card with no lines falls back to the side to move.
        lines.push_back(!result.lines.empty() ? result.lines.front() : whiteMoved ? "Black to move" : "White to move");
    }
    if (!state.typed.empty())
        lines.push_back("Go to move " + state.typed + " (Enter)");
    if (!state.notice.empty())
        lines.push_back(state.notice);
    return lines;
}

std::string describePlayerState(const PlayerState& state, const PlayerClock& clock, const GameTimeline& timeline,
                                const GameRecord* record)
{
    // The move in play comes from the scene's tick, the position shown from the clock frame; both
    // are printed one-based, with 0 for none.
    const std::optional<std::size_t> move = moveAtTick(timeline, state.tick);
    const std::optional<std::size_t> reached = positionAtFrame(clock, state.frame);
    std::string status;
    for (const std::string& line : statusLines(state, clock, timeline, record))
        status += (status.empty() ? "" : " \u00b7 ") + line;
    // snprintf cuts an overlong line to fit the 512-byte buffer.
    char line[512];
    std::snprintf(line, sizeof line,
                  "tick=%lld move=%zu shown=%zu moves=%zu end=%lld paused=%d step=%d pace=%g camera=%s list=%d "
                  "frames=%lld keys=%lld status=\"%s\"",
                  static_cast<long long>(state.tick), move ? *move + 1 : 0, reached ? *reached + 1 : 0,
                  timeline.moves.size(), static_cast<long long>(timeline.lengthTicks), state.paused ? 1 : 0,
                  state.stepTo ? 1 : 0, paceValue(state.pace), std::string(cameraName(state.camera)).c_str(),
                  state.moveList ? 1 : 0, static_cast<long long>(state.framesDrawn),
                  static_cast<long long>(state.keysPressed), status.c_str());
    return line;
}
