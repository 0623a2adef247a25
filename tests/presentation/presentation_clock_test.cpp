/*
 * Tests how a PresentationClock maps output frames to replay ticks for whole games paced by
 * addPacedMoves. PGN games under the source tree become timelines, and every move then gets the
 * same motion and rest frames whatever its tick length. This is checked against each move's settle
 * tick and against positions from fresh headless replays. Hand-built spans pin down clockFrame and
 * firstFrameAt at the clock's ends and with very large values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "tools/presentation/game_display.h"
#include "replay/headless_replay.h"
#include "tools/presentation/presentation_clock.h"
#include "replay/replay_run.h"
#include "tests/support/scene_pieces.h"
#include "tools/game/game_input.h"

namespace {

constexpr double FRAME_RATE = 30;

struct GameName {
    const char* file;
    int game;
};

// Games with moves of every kind: captures, castling both ways, en passant,
// promotions.
const GameName GAMES[] = {{"data/sample.pgn", 1},
                          {"tests/pgn/replay_games.pgn", 1},
                          {"tests/pgn/replay_games.pgn", 2},
                          {"tests/pgn/replay_games.pgn", 3},
                          {"tests/pgn/replay_games.pgn", 4}};

GameInput loadGame(const GameName& name)
{
    const GameInputResult loaded =
        loadGameInput(std::string(TOVARUNE_SOURCE_DIR "/") + name.file, name.game, MissingScript::Refused);
    // EXPECT_TRUE, unlike ASSERT_TRUE, works in a function returning a value; on failure an empty
    // GameInput comes back.
    EXPECT_TRUE(loaded.input) << loaded.error;
    return loaded.input.value_or(GameInput{});
}

GameTimeline timelineOf(const GameInput& game)
{
    // Built at PACED_TICK_RATE, the rate replayedTo advances by, so timeline ticks and replay
    // ticks agree.
    return buildTimeline(game.scriptText, static_cast<float>(PACED_TICK_RATE), &*game.record,
                         MANY_TICKS);
}

PresentationClock wholeGame(const GameTimeline& timeline, const MovePace& pace)
{
    PresentationClock clock;
    // Moves 0 through the last are both inclusive, so the timeline needs at least one move; each
    // move's frames are its motion followed by its rest.
    addPacedMoves(clock, timeline, 0, timeline.moves.size() - 1, pace, FRAME_RATE);
    return clock;
}

// Where every piece stands and whether it is under way, in a fixed order.
struct PieceView {
    float x, y, z, scale;
    bool inPlay, moving, vanishing;
    friend bool operator==(const PieceView&, const PieceView&) = default;
};

std::vector<PieceView> viewOf(const Scene& scene)
{
    std::vector<PieceView> view;
    // White's pieces then Black's, in stored order, so two views of one game compare entry by
    // entry.
    for (const auto* side : {&scene.whitePieces, &scene.blackPieces})
        for (const Piece* piece : *side)
            view.push_back({piece->position.x, piece->position.y, piece->position.z, piece->scale, piece->inPlay,
                            piece->moving, piece->vanishing});
    return view;
}

std::vector<PieceView> replayedTo(const std::string& script, int64_t tick)
{
    HeadlessReplay replay(script);
    advanceReplay(replay.scene, static_cast<float>(PACED_TICK_RATE), tick);
    return viewOf(replay.scene);
}

}  // namespace

TEST(PresentationClock, EveryMoveTakesTheSameFramesWhateverItsLength)
{
    for (const GameName& gameName : GAMES) {
        const std::string name = std::string(gameName.file) + " #" + std::to_string(gameName.game);
        const GameInput game = loadGame(gameName);
        const GameTimeline timeline = timelineOf(game);
        ASSERT_TRUE(timeline.finished) << name;
        // At 30 frames per second these paces give 15+15, 3+0 and 39+60 motion and rest frames per
        // move.
        for (const MovePace pace : {MovePace{0.5, 0.5}, MovePace{0.1, 0}, MovePace{1.3, 2}}) {
            const PresentationClock clock = wholeGame(timeline, pace);
            const int64_t motionFrames = std::llround(pace.moveSeconds * FRAME_RATE);
            const int64_t restFrames = std::llround(pace.pauseSeconds * FRAME_RATE);
            ASSERT_EQ(clockFrames(clock), static_cast<int64_t>(timeline.moves.size()) * (motionFrames + restFrames));
            for (std::size_t move = 0; move < timeline.moves.size(); ++move) {
                // Frames showing this move under way: from its first entry
                // (en passant: its capture) to the tick everything it set
                // going has stopped.
                const TimelineMove& played = timeline.moves[move];
                // En passant counts from its capture, the entry after its first.
                const int64_t from = isEnPassant(played.move) ? timeline.entries[played.firstEntry + 1].readTick
                                                              : played.startTick;
                const int64_t settled = moveSettledTick(timeline, move);
                int64_t underWay = 0;
                for (int64_t frame = 0; frame < clockFrames(clock); ++frame) {
                    const int64_t tick = clockFrame(clock, frame).tick;
                    // Every frame of the clock is scanned, so any rest frame or another move's
                    // frame inside [from, settled) would count too.
                    underWay += tick >= from && tick < settled ? 1 : 0;
                }
                EXPECT_NEAR(static_cast<double>(underWay), static_cast<double>(motionFrames), 1.0)
                    << name << " move " << move << " lasting " << settled - from << " ticks";
            }
        }
    }
}

TEST(PresentationClock, RestsShowThePositionAfterTheMoveAndTheTicksNeverGoBack)
{
    for (const GameName& gameName : GAMES) {
        const std::string name = std::string(gameName.file) + " #" + std::to_string(gameName.game);
        const GameInput game = loadGame(gameName);
        const GameTimeline timeline = timelineOf(game);
        const MovePace pace{0.4, 0.3};
        const PresentationClock clock = wholeGame(timeline, pace);
        const int64_t motionFrames = std::llround(pace.moveSeconds * FRAME_RATE);
        const int64_t restFrames = std::llround(pace.pauseSeconds * FRAME_RATE);

        int64_t previous = 0;
        for (int64_t frame = 0; frame < clockFrames(clock); ++frame) {
            const int64_t tick = clockFrame(clock, frame).tick;
            EXPECT_GE(tick, previous) << name << " frame " << frame;
            previous = tick;
        }
        EXPECT_EQ(clockFrame(clock, clockFrames(clock) - 1).tick, timeline.lengthTicks) << name;

        for (std::size_t move = 0; move < timeline.moves.size(); ++move) {
            // Rest frames follow all earlier moves and this move's motion: with 12 motion and 9
            // rest frames, move 2 rests from frame 2*21+12 = 54.
            const int64_t firstRest = static_cast<int64_t>(move) * (motionFrames + restFrames) + motionFrames;
            // The position after the move: the replay just before the next
            // move is read, or at its end.
            const int64_t next = move + 1 < timeline.moves.size() ? timeline.moves[move + 1].startTick - 1
                                                                  : timeline.lengthTicks;
            // The settled position is the replay one tick before the next move starts, or at the
            // end after the last move.
            const std::vector<PieceView> after = replayedTo(game.scriptText, next);
            for (int64_t frame = firstRest; frame < firstRest + restFrames; ++frame) {
                // Each rest frame's tick must replay to exactly that position.
                const std::vector<PieceView> shown = replayedTo(game.scriptText, clockFrame(clock, frame).tick);
                EXPECT_EQ(shown, after) << name << " move " << move << " frame " << frame;
            }
        }
    }
}

TEST(PresentationClock, SpansAndLookups)
{
    PresentationClock clock;
    // Three still frames at tick 5 with the flag set, then one frame per tick from 5 up to but not
    // including 9.
    addStill(clock, 3, 5, true);
    addRun(clock, 5, 9);
    addStill(clock, 0, 100);  // no frames: no span
    // Two frames from tick 9 to 29 step by (29-9)/2 = 10 ticks, giving 9 and 19; the zero-frame
    // still above added nothing.
    clock.spans.push_back({2, 9, 29, false});
    ASSERT_EQ(clockFrames(clock), 9);
    const ClockFrame expected[] = {{5, true}, {5, true}, {5, true}, {5, false}, {6, false},
                                   {7, false}, {8, false}, {9, false}, {19, false}};
    for (int64_t frame = 0; frame < 9; ++frame)
        EXPECT_EQ(clockFrame(clock, frame), expected[frame]) << frame;
    // Past the end the last frame repeats; an empty clock gives tick 0.
    EXPECT_EQ(clockFrame(clock, 500), (ClockFrame{19, false}));
    EXPECT_EQ(clockFrame(PresentationClock{}, 0), (ClockFrame{0, false}));

    struct Case {
        int64_t tick, frame;
    };
    // firstFrameAt gives the first frame whose tick is at least the one asked: tick 6 at frame 4,
    // tick 10 only at frame 8 (tick 19), and tick 20 at 9, the frame count.
    for (const Case c : {Case{0, 0}, {5, 0}, {6, 4}, {9, 7}, {10, 8}, {19, 8}, {20, 9}})
        EXPECT_EQ(firstFrameAt(clock, c.tick), c.frame) << c.tick;
}

TEST(PresentationClock, ADayLongRunHasNoOverflow)
{
    PresentationClock clock;
    const int64_t day = 24LL * 3600 * 1000;
    // 86,400,000 frames over 86,400,000,000 ticks: the last frame index times the tick span is
    // about 7.5e18, near the int64 limit of about 9.2e18.
    clock.spans.push_back({day, 0, day * 1000, false});
    EXPECT_EQ(clockFrame(clock, day - 1).tick, (day - 1) * 1000);
    EXPECT_EQ(firstFrameAt(clock, (day - 1) * 1000), day - 1);
}

// A game from a set-up position: the clock a recording makes starts on the
// set-up standing, and the first move's card carries the FEN's number.
TEST(PresentationClock, ASetUpGameStartsWhereItsSetUpEnds)
{
    const GameInput game = loadGame({"tests/pgn/setup_games.pgn", 4});
    const GameTimeline timeline = timelineOf(game);
    ASSERT_GT(timeline.setupEndTick, 0);
    PresentationClock clock;
    // Five still frames on the set-up come first, so frame 5 is the first move's first frame.
    addStill(clock, 5, timeline.setupEndTick);
    addPacedMoves(clock, timeline, 0, timeline.moves.size() - 1, MovePace{}, FRAME_RATE);
    EXPECT_EQ(clockFrame(clock, 0).tick, timeline.setupEndTick);
    EXPECT_EQ(cardAtTick(timeline, &*game.record, clockFrame(clock, 0).tick), Card{});
    EXPECT_EQ(cardAtTick(timeline, &*game.record, clockFrame(clock, 5).tick).lines,
              std::vector<std::string>{moveCaption(timeline.moves[0].move)});
    // The first move is Black's, numbered 23 from the set-up.
    EXPECT_TRUE(moveCaption(timeline.moves[0].move).starts_with("23... ")) << moveCaption(timeline.moves[0].move);
}

// En passant's first entry walks the taken pawn back a square, a step the
// tools draw as no step at all: its move's frames all show the capture under
// way, none the pawn's hidden walk.
TEST(PresentationClock, EnPassantsTimeIsTheCaptures)
{
    const GameInput game = loadGame({"tests/pgn/replay_games.pgn", 3});
    const GameTimeline timeline = timelineOf(game);
    const MovePace pace{0.5, 0.5};
    const PresentationClock clock = wholeGame(timeline, pace);
    // 30 frames per move at this pace, the first 15 of them motion.
    const int64_t perMove = std::llround((pace.moveSeconds + pace.pauseSeconds) * FRAME_RATE);
    const int64_t motionFrames = std::llround(pace.moveSeconds * FRAME_RATE);
    int captures = 0;
    for (std::size_t move = 0; move < timeline.moves.size(); ++move) {
        const TimelineMove& played = timeline.moves[move];
        if (!isEnPassant(played.move))
            continue;
        ++captures;
        // Every motion frame of the move must be at or after the capture's read tick.
        const int64_t capture = timeline.entries[played.firstEntry + 1].readTick;
        for (int64_t frame = 0; frame < motionFrames; ++frame)
            EXPECT_GE(clockFrame(clock, static_cast<int64_t>(move) * perMove + frame).tick, capture)
                << played.move.san << " frame " << frame;
    }
    EXPECT_EQ(captures, 3);  // exd6, dxe6, gxf3
}
