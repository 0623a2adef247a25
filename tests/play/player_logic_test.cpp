/*
 * Tests the player's logic without a window. It covers pace stepping, the clock that maps frames
 * to replay ticks, key handling on PlayerState, typed move numbers, status lines, camera choice,
 * the window title and the move-list panel. Most tests build a timeline with movesAt and derive a
 * PlayerClock from it, either paced by move or by the replay itself. They then drive a PlayerState
 * with pressPlayerKey and runClock. Frames are checked against the clock's moveStarts and
 * settledAfter, so a test states positions as "settled after move n" and not as raw frame counts.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "replay/headless_replay.h"
#include "scene/camera_matrices.h"
#include "scene/matrices.h"
#include "tools/play/camera_choice.h"
#include "tools/play/move_list.h"
#include "tools/play/pace.h"
#include "tools/play/player_state.h"
#include "tools/play/player_text.h"
#include "tools/play/player_clock.h"

namespace {

// Moves whose single entries are read on `starts` and arrive 60 ticks later,
// numbered and named as a game's: 1. m0 m1 2. m2 ...; the replay ends on `length`.
GameTimeline movesAt(const std::vector<int64_t>& starts, int64_t length)
{
    // Entries and moves share an index, so move i is read from entry i.
    GameTimeline timeline;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        GameMove move;
        move.number = static_cast<int>(i / 2 + 1);
        move.white = i % 2 == 0;
        move.san = "m" + std::to_string(i);
        EntryTiming entry;
        entry.readTick = starts[i];
        // Both end ticks fall 60 ticks after the read, so each move spans 60 ticks.
        entry.stopTick = starts[i] + 60;
        entry.captureEndTick = starts[i] + 60;
        timeline.entries.push_back(entry);
        // The move's start tick is its entry's read tick; the fourth value is left at 0.
        timeline.moves.push_back({move, i, starts[i], 0});
    }
    // The replay's length is given separately and can run past the last move's 60 ticks:
    // threeMoves ends on 400, while its last move ends on 310.
    timeline.lengthTicks = length;
    timeline.finished = true;
    return timeline;
}

// Moves starting on ticks 1, 100, 250; the replay ends on tick 400.
GameTimeline threeMoves()
{
    return movesAt({1, 100, 250}, 400);
}

// Runs the clock until it stops, as the window's idle calls do.
void runToRest(PlayerState& state, const PlayerClock& clock)
{
    // runClock advances 7 frames a call. The cap of 100000 calls ends the loop even if the clock
    // never stops.
    for (int i = 0; i < 100000 && clockRunning(state); ++i)
        runClock(state, clock, 7);
}

PlayerState pausedAtStart()
{
    // Paused from frame 0, as the window stands before any key.
    PlayerState state;
    state.paused = true;
    return state;
}

}  // namespace

TEST(Pace, FramesFollowRealTimeTimesThePaceWithNothingLostBetweenCalls)
{
    // 64 calls of 1/64 s at factor f and 60 ticks a second must add up to exactly 60*f. At factor
    // 0.25 each call is worth about 0.23 tick, so the total of 15 only comes out if fractions
    // carry over between calls.
    for (const double factor : {0.25, 0.5, 1.0, 2.0, 4.0, 8.0, 16.0}) {
        TickPacer pacer;
        int64_t ticks = 0;
        for (int i = 0; i < 64; ++i)
            ticks += ticksDue(pacer, 1.0 / 64, factor, 60);
        EXPECT_EQ(ticks, static_cast<int64_t>(60 * factor)) << factor;
    }
    TickPacer backwards;
    // A negative elapsed time yields no ticks.
    EXPECT_EQ(ticksDue(backwards, -5, 1, 60), 0);  // a clock never runs the replay back
}

TEST(Pace, SpeedStepsUpAndDownAndStopsAtEitherEnd)
{
    // With byMove false the pace is a speed factor: it doubles up to 16, halves down to 0.25, and
    // stays at either end.
    PlayerPace pace;
    pace.byMove = false;
    std::vector<double> up;
    for (int i = 0; i < 6; ++i)
        up.push_back(paceValue(pace = fasterPace(pace)));
    EXPECT_EQ(up, (std::vector<double>{2, 4, 8, 16, 16, 16}));
    std::vector<double> down;
    for (int i = 0; i < 8; ++i)
        down.push_back(paceValue(pace = slowerPace(pace)));
    EXPECT_EQ(down, (std::vector<double>{8, 4, 2, 1, 0.5, 0.25, 0.25, 0.25}));
    EXPECT_EQ(paceText(pace), "speed 0.25x");
}

// Up halves the move time and the rest together, Down doubles them, within
// what --move-time and --pause allow.
TEST(Pace, MoveTimeHalvesAndDoublesWithinItsRange)
{
    struct Case {
        double moveSeconds, pauseSeconds;
        std::vector<double> faster, slower;  // move times after each of three presses
    };
    // Move times stay between 0.1 and 10 s. In the first case 0.125 does not halve again because
    // 0.0625 is below 0.1. In the last case, slowing from a 2 s move would double the rest from 8
    // to 16 s, past --pause's limit of 10, so both stay.
    const Case cases[] = {
        {0.5, 0.5, {0.25, 0.125, 0.125}, {1, 2, 4}},
        {10, 0, {5, 2.5, 1.25}, {10, 10, 10}},
        {0.1, 0, {0.1, 0.1, 0.1}, {0.2, 0.4, 0.8}},
        {1, 4, {0.5, 0.25, 0.125}, {2, 2, 2}},  // a rest of 16 s is more than --pause allows
    };
    for (const Case& c : cases) {
        // The first two fields select move pacing and set the move and rest seconds.
        PlayerPace faster{true, {c.moveSeconds, c.pauseSeconds}, 1, 0};
        PlayerPace slower = faster;
        for (std::size_t i = 0; i < 3; ++i) {
            faster = fasterPace(faster);
            slower = slowerPace(slower);
            EXPECT_DOUBLE_EQ(paceValue(faster), c.faster[i]) << c.moveSeconds << " press " << i;
            EXPECT_DOUBLE_EQ(paceValue(slower), c.slower[i]) << c.moveSeconds << " press " << i;
        }
    }
    // With the last field at -1, a 0.5 s move time shows as "1 s a move".
    EXPECT_EQ(paceText({true, {0.5, 0.5}, 1, -1}), "1 s a move");
}

TEST(PlayerClock, EachMoveTakesTheMoveTimeAndRestsForThePause)
{
    const GameTimeline timeline = threeMoves();
    // A 0.5 s move takes 480 frames and a 0.25 s rest takes 240, so this clock counts 960 frames a
    // second. The first move starts only after one rest.
    const PlayerClock clock = movePacedClock(timeline, {0.5, 0.25});
    ASSERT_EQ(clock.moveStarts.size(), 3u);
    EXPECT_EQ(clock.moveStarts[0], 240) << "the start rests for the pause first";
    for (std::size_t move = 0; move < 3; ++move) {
        EXPECT_EQ(clock.settledAfter[move] - clock.moveStarts[move], 480) << move;
        // The move's first frame maps to its start tick, and its settled frame maps to the tick
        // where the move has come to rest.
        EXPECT_EQ(tickAtFrame(clock, clock.moveStarts[move]), timeline.moves[move].startTick) << move;
        EXPECT_EQ(tickAtFrame(clock, clock.settledAfter[move]), moveSettledTick(timeline, move)) << move;
        if (move + 1 < 3) {
            EXPECT_EQ(clock.moveStarts[move + 1] - clock.settledAfter[move], 240) << move;
        }
    }
    EXPECT_EQ(tickAtFrame(clock, clock.lastFrame), 400);
    EXPECT_EQ(tickAtFrame(clock, 0), 0);

    // The pieces' own pace: a frame for each tick.
    const PlayerClock replay = replayPacedClock(timeline, 2);
    EXPECT_EQ(replay.framesPerSecond, 120);
    EXPECT_EQ(replay.moveStarts, (std::vector<int64_t>{1, 100, 250}));
    EXPECT_EQ(replay.settledAfter, (std::vector<int64_t>{61, 160, 400}));
    EXPECT_EQ(tickAtFrame(replay, 77), 77);
    EXPECT_EQ(tickAtFrame(replay, replay.lastFrame), 400);
}

// Which position a key goes to, from where the clock stands, on both clocks.
TEST(PlayerKeys, RightPlaysTheNextMoveAndStopsOnThePositionAfterIt)
{
    const GameTimeline timeline = threeMoves();
    // The same key rules must hold on a clock with rests, one without, and the replay-paced one.
    for (const PlayerClock& clock :
         {movePacedClock(timeline, {0.5, 0.5}), movePacedClock(timeline, {0.5, 0}), replayPacedClock(timeline, 1)}) {
        PlayerState state = pausedAtStart();
        EXPECT_FALSE(moveAtFrame(clock, 0)) << "the start is no move's";
        pressPlayerKey(state, PlayerKey::NextMove, clock, 0);
        // NextMove from the start skips the opening rest: the frame jumps to the first move's
        // start, and stepTo holds the frame where it settles.
        EXPECT_EQ(state.frame, clock.moveStarts[0]) << "the move starts at once, no rest first";
        EXPECT_EQ(state.stepTo, clock.settledAfter[0]);
        EXPECT_TRUE(clockRunning(state));
        runToRest(state, clock);
        EXPECT_EQ(tickAtFrame(clock, state.frame), moveSettledTick(timeline, 0));
        EXPECT_EQ(positionAtFrame(clock, state.frame), 0u);
        EXPECT_TRUE(state.paused);
        EXPECT_FALSE(clockRunning(state));

        // Pressed again during the next move: that move at once, then the one after.
        pressPlayerKey(state, PlayerKey::NextMove, clock, 0);
        // Five frames into the second move, it is under way, so the next NextMove finishes it and
        // starts the third.
        runClock(state, clock, 5);
        ASSERT_EQ(moveAtFrame(clock, state.frame), 1u);
        ASSERT_NE(positionAtFrame(clock, state.frame), 1u) << "still under way";
        pressPlayerKey(state, PlayerKey::NextMove, clock, 0);
        EXPECT_EQ(state.frame, clock.moveStarts[2]);
        EXPECT_EQ(state.stepTo, clock.settledAfter[2]);
        runToRest(state, clock);
        EXPECT_EQ(positionAtFrame(clock, state.frame), 2u);

        // Past the last move: the final position.
        pressPlayerKey(state, PlayerKey::NextMove, clock, 0);
        // With every move played, NextMove jumps to the last frame and leaves the clock stopped.
        EXPECT_EQ(state.frame, clock.lastFrame);
        EXPECT_FALSE(clockRunning(state));
    }
}

TEST(PlayerKeys, LeftHomeAndEndGoAtOnce)
{
    const GameTimeline timeline = threeMoves();
    const PlayerClock clock = movePacedClock(timeline, {0.5, 0.5});
    struct Case {
        const char* from;
        int64_t frame;
        PlayerKey key;
        int64_t expected;
    };
    // PreviousMove goes to the position before the last completed move. A move under way counts as
    // not yet played, so "during 3" returns to the position after move 2. Resting between moves 1
    // and 2 goes back to the position after move 1.
    const Case cases[] = {
        {"after 1", clock.settledAfter[0], PlayerKey::PreviousMove, 0},
        {"after 2", clock.settledAfter[1], PlayerKey::PreviousMove, clock.settledAfter[0]},
        {"resting after 2", clock.moveStarts[2] - 1, PlayerKey::PreviousMove, clock.settledAfter[0]},
        {"during 3", clock.moveStarts[2] + 3, PlayerKey::PreviousMove, clock.settledAfter[1]},
        {"the end", clock.lastFrame, PlayerKey::PreviousMove, clock.settledAfter[1]},
        {"the start", 0, PlayerKey::PreviousMove, 0},
        {"during 2", clock.moveStarts[1] + 3, PlayerKey::Start, 0},
        {"during 2", clock.moveStarts[1] + 3, PlayerKey::End, clock.lastFrame},
    };
    for (const Case& c : cases) {
        PlayerState state;
        state.frame = c.frame;
        // stepTo is set to the last move's settled frame so that each key is seen cancelling a
        // step in progress: every case ends paused with the clock stopped.
        state.stepTo = clock.settledAfter[2];
        pressPlayerKey(state, c.key, clock, 0);
        EXPECT_EQ(state.frame, c.expected) << c.from;
        EXPECT_TRUE(state.paused) << c.from;
        EXPECT_FALSE(clockRunning(state)) << c.from;
    }
    EXPECT_EQ(tickAtFrame(clock, clock.lastFrame), timeline.lengthTicks);
}

// On the final position of a finished game the status gives its result,
// not a side to move; before it, and in a game without one, whose move it is.
TEST(PlayerStatus, TheFinalPositionShowsTheGamesResult)
{
    const GameTimeline timeline = movesAt({1, 100, 250}, 400);  // 1. m0 m1 2. m2, White's mate
    const PlayerClock clock = movePacedClock(timeline, {0.5, 0.5});
    GameRecord mated;
    mated.result = "1-0";
    mated.ending = "checkmate";
    GameRecord unfinished;
    unfinished.result = "*";
    struct Case {
        const char* name;
        int64_t frame;
        const GameRecord* record;
        const char* status;
    };
    // Only the last frame with a record whose result is not "*" shows the result and the ending.
    // Without a record, or with an unfinished game, the status gives the side to move. Index 1 is
    // the second status line.
    const Case cases[] = {
        {"mate, at the end", clock.lastFrame, &mated, "1-0 \u00b7 checkmate"},
        {"mate, a move before", clock.settledAfter[1], &mated, "White to move"},
        {"no result, at the end", clock.lastFrame, &unfinished, "Black to move"},
        {"a bare script, at the end", clock.lastFrame, nullptr, "Black to move"},
    };
    for (const Case& c : cases) {
        PlayerState state = pausedAtStart();
        state.frame = c.frame;
        EXPECT_EQ(statusLines(state, clock, timeline, c.record)[1], c.status) << c.name;
    }
}

TEST(PlayerKeys, ANumberAndEnterGoToThePositionAfterWhitesMove)
{
    const GameTimeline timeline = movesAt({1, 100, 250, 400, 550}, 700);  // 1. m0 m1 2. m2 m3 3. m4
    const PlayerClock clock = movePacedClock(timeline, {0.5, 0.5});
    PlayerState state = pausedAtStart();
    // Digits wait in the typed text until Enter, and the last status line offers the jump
    // meanwhile.
    typeDigit(state, '2');
    EXPECT_EQ(statusLines(state, clock, timeline).back(), "Go to move 2 (Enter)");
    enterMoveNumber(state, clock, timeline);
    // Move 2 means White's move 2, which is index 2 in this timeline, so the frame lands where
    // that move settles.
    EXPECT_EQ(state.frame, clock.settledAfter[2]);
    EXPECT_EQ(state.typed, "");
    EXPECT_EQ(statusLines(state, clock, timeline)[1], "Black to move");

    // The game has 5 half-moves, which are 3 numbered moves, so 90 is refused, the frame stays,
    // and the notice replaces the last status line.
    typeDigit(state, '9');
    typeDigit(state, '0');
    enterMoveNumber(state, clock, timeline);
    EXPECT_EQ(state.frame, clock.settledAfter[2]) << "a move the game does not have goes nowhere";
    EXPECT_EQ(state.notice, "no move 90: the game has 3 moves");
    EXPECT_EQ(statusLines(state, clock, timeline).back(), state.notice);
    // Any key clears the notice, here Help.
    pressPlayerKey(state, PlayerKey::Help, clock, 0);
    EXPECT_EQ(state.notice, "") << "the notice stays until the next key";

    // eraseDigit drops the 3, so Enter reads 1 and goes to the position after White's first move.
    typeDigit(state, '3');
    eraseDigit(state);
    typeDigit(state, '1');
    enterMoveNumber(state, clock, timeline);
    EXPECT_EQ(state.frame, clock.settledAfter[0]);
}

// Every digit typed counts: "12345" once went to move 1234.
TEST(PlayerKeys, TheWholeNumberTypedIsTakenWithoutOverflow)
{
    const GameTimeline timeline = movesAt({1, 100, 250, 400, 550}, 700);  // 1. m0 m1 2. m2 m3 3. m4
    const PlayerClock clock = movePacedClock(timeline, {0.5, 0.5});
    struct Case {
        std::string typed;
        std::string kept;
        std::string notice;
    };
    // The typed text keeps at most 18 digits: 30 nines keep 18. Numbers beyond 32-bit ranges are
    // reported in full rather than wrapped. "00003" is move 3, which is White's move at index 4.
    const Case cases[] = {
        {"12345", "12345", "no move 12345: the game has 3 moves"},
        {"00003", "00003", ""},
        {"2147483648", "2147483648", "no move 2147483648: the game has 3 moves"},
        {"4294967298", "4294967298", "no move 4294967298: the game has 3 moves"},
        {std::string(30, '9'), std::string(18, '9'), "no move 999999999999999999: the game has 3 moves"},
    };
    for (const Case& c : cases) {
        PlayerState state = pausedAtStart();
        for (const char digit : c.typed)
            typeDigit(state, digit);
        EXPECT_EQ(state.typed, c.kept);
        enterMoveNumber(state, clock, timeline);
        EXPECT_EQ(state.notice, c.notice) << c.typed;
        // A refused number leaves the frame at the start, 0.
        EXPECT_EQ(state.frame, c.notice.empty() ? clock.settledAfter[4] : 0) << c.typed;
    }
}

TEST(PlayerKeys, TheClockStopsAtTheEndAndPlayThenStartsOver)
{
    const GameTimeline timeline = threeMoves();
    const PlayerClock clock = replayPacedClock(timeline, 1);
    PlayerState state;
    // On the replay clock frames equal ticks. From frame 390, runClock returns how many frames it
    // advanced: 4, then only the 6 left before the last frame, after which it pauses and returns
    // 0.
    state.frame = 390;
    EXPECT_EQ(runClock(state, clock, 4), 4);
    EXPECT_FALSE(state.paused);
    EXPECT_EQ(runClock(state, clock, 40), clock.lastFrame - 394);
    EXPECT_TRUE(state.paused);
    EXPECT_EQ(runClock(state, clock, 40), 0);
    // Play at the end starts over from frame 0.
    pressPlayerKey(state, PlayerKey::PlayPause, clock, 0);
    EXPECT_FALSE(state.paused);
    EXPECT_EQ(state.frame, 0);

    PlayerState midway;
    midway.frame = 120;
    // Pausing midway keeps the frame. While paused, runClock advances nothing, and play resumes
    // from the same frame.
    pressPlayerKey(midway, PlayerKey::PlayPause, clock, 0);
    EXPECT_TRUE(midway.paused);
    EXPECT_EQ(runClock(midway, clock, 40), 0);
    pressPlayerKey(midway, PlayerKey::PlayPause, clock, 0);
    EXPECT_FALSE(midway.paused);
    EXPECT_EQ(midway.frame, 120);
    EXPECT_EQ(runClock(midway, clock, 40), 40);

    // Space during a step plays on from there.
    PlayerState stepping = pausedAtStart();
    // Space during a step drops the step target and plays on freely, so the clock runs all 100
    // frames.
    pressPlayerKey(stepping, PlayerKey::NextMove, clock, 0);
    pressPlayerKey(stepping, PlayerKey::PlayPause, clock, 0);
    EXPECT_FALSE(stepping.paused);
    EXPECT_FALSE(stepping.stepTo);
    EXPECT_EQ(runClock(stepping, clock, 100), 100);
}

TEST(PlayerKeys, TheOrbitTurnsOnlyWhileTheGamePlays)
{
    const PlayerClock clock = movePacedClock(threeMoves(), {0.5, 0.5});
    PlayerState state = pausedAtStart();
    // The orbit turns neither while paused nor during a stepped move.
    turnOrbit(state, 1, 10);
    EXPECT_EQ(state.orbitYaw, 0);
    pressPlayerKey(state, PlayerKey::NextMove, clock, 0);
    turnOrbit(state, 1, 10);
    EXPECT_EQ(state.orbitYaw, 0) << "a move stepped";
    pressPlayerKey(state, PlayerKey::PlayPause, clock, 0);
    // While playing, the yaw grows by the product of the two arguments: 0.5*10 = 5.
    turnOrbit(state, 0.5, 10);
    EXPECT_FLOAT_EQ(state.orbitYaw, 5);
}

TEST(PlayerKeys, TheStateLineNamesTickMovePositionPauseAndStatus)
{
    const GameTimeline timeline = threeMoves();
    const PlayerClock clock = replayPacedClock(timeline, 1);
    PlayerState state;
    state.frame = 120;
    state.tick = 120;
    state.paused = true;
    // This pace shows as 4 and as "speed 4x".
    state.pace = {false, {}, 1, 2};
    state.camera = PlayerCamera::BlackSide;
    state.framesDrawn = 7;
    // Two Help presses make keys=2. Frame 120 falls inside the second move (start 100, settled
    // 160), so move=2 with one move shown.
    pressPlayerKey(state, PlayerKey::Help, clock, 0);
    pressPlayerKey(state, PlayerKey::Help, clock, 0);
    EXPECT_EQ(describePlayerState(state, clock, timeline),
              "tick=120 move=2 shown=1 moves=3 end=400 paused=1 step=0 pace=4 camera=black list=1 frames=7 "
              "keys=2 status=\"Paused \u00b7 speed 4x \u00b7 Black to move\"");
    state.tick = 0;
    state.frame = 0;
    state.paused = false;
    state.pace = {};
    // At frame 0 no move is under way or shown, and the default pace reads "0.5 s a move".
    EXPECT_NE(describePlayerState(state, clock, timeline).find(" move=0 shown=0 "), std::string::npos);
    EXPECT_NE(describePlayerState(state, clock, timeline).find("Playing \u00b7 0.5 s a move \u00b7 White to move"),
              std::string::npos);
}

TEST(CameraChoice, CCyclesAndFTurnsToTheOtherSide)
{
    // C cycles through the four cameras in this order. F swaps the side cameras whatever yaw is
    // given.
    EXPECT_EQ(nextCamera(PlayerCamera::Orbit), PlayerCamera::WhiteSide);
    EXPECT_EQ(nextCamera(PlayerCamera::WhiteSide), PlayerCamera::BlackSide);
    EXPECT_EQ(nextCamera(PlayerCamera::BlackSide), PlayerCamera::Free);
    EXPECT_EQ(nextCamera(PlayerCamera::Free), PlayerCamera::Orbit);
    EXPECT_EQ(flippedCamera(PlayerCamera::WhiteSide, 90), PlayerCamera::BlackSide);
    EXPECT_EQ(flippedCamera(PlayerCamera::BlackSide, 90), PlayerCamera::WhiteSide);
}

TEST(CameraChoice, FromTheOrbitFTurnsToTheSideTheCameraIsFarther)
{
    // Where the orbiting camera stands, from the view matrix the viewer draws
    // with: rank 1 (White) lies at negative x.
    HeadlessReplay replay(std::string{});
    // The yaws go past 360, so wrapped angles must give the same side.
    for (const float yaw : {30.0f, 90.0f, 150.0f, 210.0f, 270.0f, 330.0f, 400.0f, 1000.0f}) {
        replay.scene.camera->yaw = yaw;
        updateCameraMatrices(replay.scene);
        const Matrix4& v = replay.scene.cameraView;
        // The camera's x is read from the view matrix as the x of -R^T t. v[0..2] are taken as the
        // rotation's first column and v[12..14] as the translation.
        const float cameraX = -(v[0] * v[12] + v[1] * v[13] + v[2] * v[14]);
        // |x| > 1 keeps every yaw clear of the dividing line, so the expected side is never
        // ambiguous.
        ASSERT_GT(std::abs(cameraX), 1.0f) << yaw;
        // A camera at negative x, White's end, flips to Black's side, and the reverse.
        const PlayerCamera expected = cameraX < 0 ? PlayerCamera::BlackSide : PlayerCamera::WhiteSide;
        EXPECT_EQ(flippedCamera(PlayerCamera::Orbit, yaw), expected) << yaw;
    }
}

TEST(PlayerText, WindowTitleNamesWhatTheGameKnows)
{
    struct Case {
        std::string white, black, event, title;
    };
    // Names that are empty or "?" count as unknown. A single unknown name shows as "?". When both
    // are unknown only the event is left, and with nothing known just the program name. Long names
    // are cut to 40 characters followed by a mark. A multi-byte character counts as one, so in the
    // last case the first name keeps its first character plus 39 letters and the second keeps 25
    // characters.
    const Case cases[] = {
        {"Paul Morphy", "Duke Karl", "Paris", "Tovarune \u2014 Paul Morphy \u2013 Duke Karl, Paris"},
        {"Paul Morphy", "Duke Karl", "?", "Tovarune \u2014 Paul Morphy \u2013 Duke Karl"},
        {"", "Duke Karl", "", "Tovarune \u2014 ? \u2013 Duke Karl"},
        {"?", "?", "Paris", "Tovarune \u2014 Paris"},
        {"", "", "", "Tovarune"},
        // Long tags are cut at a character, each name keeping a part of the title.
        {std::string(60000, 'W'), "Duke Karl", "Paris",
         "Tovarune \u2014 " + std::string(40, 'W') + "\u2026 \u2013 Duke Karl, Paris"},
        {std::string(20000, '\xC3') + "", "\u00C9lodie", "", [] {
             std::string title = "Tovarune \u2014 ";
             for (int i = 0; i < 40; ++i)
                 title += '\xC3';
             return title + "\u2026 \u2013 \u00C9lodie";
         }()},
        {"\u265E" + std::string(50, 'a'), "\u265F" + std::string(50, 'b'), std::string(50, 'e'),
         "Tovarune \u2014 \u265E" + std::string(39, 'a') + "\u2026 \u2013 \u265F" + std::string(24, 'b') + "\u2026"},
    };
    for (const Case& c : cases) {
        GameRecord record;
        record.white = c.white;
        record.black = c.black;
        record.event = c.event;
        EXPECT_EQ(playerWindowTitle(&record), c.title);
    }
    EXPECT_EQ(playerWindowTitle(nullptr), "Tovarune");
}

TEST(MoveList, RowsPairWhitesMoveWithBlacks)
{
    // Five moves make three rows; the last row has a White move only.
    const std::vector<MoveListRow> rows = moveListRows(movesAt({1, 100, 250, 400, 550}, 700));
    ASSERT_EQ(rows.size(), 3u);
    const std::pair<std::optional<std::size_t>, std::optional<std::size_t>> expected[] = {
        {0, 1}, {2, 3}, {4, std::nullopt}};
    for (std::size_t row = 0; row < 3; ++row) {
        EXPECT_EQ(rows[row].number, static_cast<int>(row + 1));
        EXPECT_EQ(rows[row].white, expected[row].first) << row;
        EXPECT_EQ(rows[row].black, expected[row].second) << row;
    }
    // A script's own numbering pairs the same way; no moves, no rows.
    EXPECT_TRUE(moveListRows(GameTimeline{}).empty());
}

TEST(MoveList, KeepsTheMoveInPlayInViewAThirdOfTheWayDown)
{
    std::vector<int64_t> starts;
    for (int i = 0; i < 40; ++i)
        starts.push_back(1 + 100 * i);
    const std::vector<MoveListRow> rows = moveListRows(movesAt(starts, 4100));  // 20 rows
    struct Case {
        std::optional<std::size_t> move;
        std::size_t listRows, first;
    };
    // With 9 rows visible, the current move's row sits a third of the way down: move 19 is row 9
    // and shows from row 6. Scrolling never passes the last full page, so 20 rows with 9 visible
    // start at most at row 11. A list that fits starts at 0. With no visible rows, the move's row
    // itself comes first.
    const Case cases[] = {{std::nullopt, 9, 0}, {0, 9, 0}, {7, 9, 0}, {19, 9, 6}, {20, 9, 7},
                          {39, 9, 11}, {39, 30, 0}, {25, 0, 12}};
    for (const Case& c : cases)
        EXPECT_EQ(firstRowShown(rows, c.move, c.listRows), c.first) << c.move.value_or(99) << " in " << c.listRows;
}

// Which move a click at a window point lands on, in the panel the player draws.
TEST(MoveList, AClickHitsTheEntryUnderIt)
{
    const GameTimeline timeline = movesAt({1, 100, 250, 400, 550}, 700);
    const std::vector<MoveListRow> rows = moveListRows(timeline);
    // At 1024 by 768 with the list shown, the board's view ends where the panel begins, past the
    // window's middle; without the list it spans the full width.
    const PlayerPanelLayout layout = playerPanelLayout(1024, 768, true);
    ASSERT_EQ(boardViewWidth(layout, 1024, true), layout.rect.x);
    ASSERT_GT(layout.rect.x, 1024 / 2);
    EXPECT_EQ(boardViewWidth(playerPanelLayout(1024, 768, false), 1024, false), 1024);

    // Where the panel puts each entry's text, a point just inside it.
    const TextPanel panel = playerPanel(layout, {"Paused", "White to move"}, rows, 0, 3, timeline);
    std::map<std::string, std::pair<int, int>> at;
    for (const PanelText& text : panel.texts)
        at[text.text] = {text.x + 2, text.baselineY - 2};
    ASSERT_EQ(at.count("m3"), 1u);
    EXPECT_EQ(at.count("Paused"), 1u);
    EXPECT_EQ(at.count("3."), 1u);
    for (std::size_t move = 0; move < 5; ++move) {
        const auto [x, y] = at.at("m" + std::to_string(move));
        EXPECT_EQ(moveAtPoint(layout, rows, 0, x, y), move);
        if (move >= 2) {
            // Scrolled by one row, the same entry lies one pitch higher.
            EXPECT_EQ(moveAtPoint(layout, rows, 1, x, y - layout.pitch), move) << "scrolled by a row";
        }
    }
    // The marked entry is move 3's.
    ASSERT_EQ(panel.marks.size(), 1u);
    const WindowRect& mark = panel.marks.front();
    EXPECT_EQ(moveAtPoint(layout, rows, 0, mark.x + mark.width / 2, mark.y + mark.height / 2), 3u);

    const auto [numberX, numberY] = at.at("2.");
    const auto [blackX, blackY] = at.at("m1");
    // A click on a row's number picks that row's White move; empty cells, points below the rows,
    // the status and points outside the panel pick nothing.
    const struct {
        int x, y;
        std::optional<std::size_t> move;
    } points[] = {
        {numberX, numberY, 2},                      // the number: White's move
        {blackX, at.at("m4").second, std::nullopt},  // no Black move in row 3
        {blackX, at.at("m4").second + layout.pitch, std::nullopt},  // below the last row
        {at.at("Paused").first, at.at("Paused").second, std::nullopt},  // the status
        {layout.rect.x - 5, blackY, std::nullopt},  // left of the panel
        {1024 + 3, blackY, std::nullopt},           // past the window
    };
    for (const auto& p : points)
        EXPECT_EQ(moveAtPoint(layout, rows, 0, p.x, p.y), p.move) << p.x << "," << p.y;
}

TEST(CameraChoice, TheBoardsViewIsFramedLeftOfThePanel)
{
    // A point at the right edge of a view framed for the narrow part lands on
    // the part's edge, the left edge stays, and heights are untouched.
    Matrix4 identity{};
    // Ones at indices 0, 5, 10 and 15 make the identity.
    for (int i = 0; i < 4; ++i)
        identity[i * 5] = 1;
    // Framing for a left part 768 pixels wide out of 1024 maps clip x = 1 to pixel 768, -1 to 0
    // and 0 to 384, so x' = (x+1)*768/1024 - 1. y is unchanged, and a part as wide as the window
    // leaves the matrix unchanged.
    const Matrix4 moved = leftPartProjection(identity, 768, 1024);
    for (const auto& [x, pixel] : {std::pair{1.0f, 768.0f}, std::pair{-1.0f, 0.0f}, std::pair{0.0f, 384.0f}}) {
        const Vector3 clip = transformPoint(moved, {x, 0.5f, 0});
        EXPECT_FLOAT_EQ((clip.x + 1) / 2 * 1024, pixel) << x;
        EXPECT_FLOAT_EQ(clip.y, 0.5f);
    }
    EXPECT_EQ(leftPartProjection(identity, 1024, 1024), identity);
    // Known names give their camera; an unknown name gives none.
    EXPECT_EQ(playerCameraNamed("free"), PlayerCamera::Free);
    EXPECT_EQ(playerCameraNamed("white"), PlayerCamera::WhiteSide);
    EXPECT_FALSE(playerCameraNamed("top"));
}

TEST(MoveList, ShowsEachMovesMarks)
{
    GameTimeline timeline = movesAt({1, 100, 250}, 400);
    // Move 1 gets code 4, and move 2 gets codes 3 and 18. Each entry is checked for its move name
    // followed by the marks for its codes, so the whole text must match.
    const std::vector<int> nags[] = {{}, {4}, {3, 18}};
    for (std::size_t i = 0; i < timeline.moves.size(); ++i)
        timeline.moves[i].move.nags = nags[i];
    const std::vector<MoveListRow> rows = moveListRows(timeline);
    const PlayerPanelLayout layout = playerPanelLayout(1024, 768, true);
    std::vector<std::string> texts;
    for (const PanelText& text : playerPanel(layout, {}, rows, 0, std::nullopt, timeline).texts)
        texts.push_back(text.text);
    for (const char* entry : {"m0", "m1??", "m2!! +\u2212"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), entry), texts.end()) << entry;
}
