#include <gtest/gtest.h>

#include <cmath>

#include "replay/headless_replay.h"
#include "scene/matrices.h"
#include "tools/play/camera_choice.h"
#include "tools/play/move_list.h"
#include "tools/play/pace.h"
#include "tools/play/player_state.h"
#include "tools/play/player_text.h"
#include "tools/play/seek_targets.h"

namespace {

// Moves starting on ticks 1, 100, 250; the replay ends on tick 400.
GameTimeline threeMoves()
{
    GameTimeline timeline;
    for (const int64_t start : {1, 100, 250})
        timeline.moves.push_back({GameMove{}, 0, start, 0});
    timeline.lengthTicks = 400;
    timeline.finished = true;
    return timeline;
}

GameTimeline evenMoves(int count, int64_t ticksEach)
{
    GameTimeline timeline;
    for (int i = 0; i < count; ++i)
        timeline.moves.push_back({GameMove{}, 0, 1 + i * ticksEach, 0});
    timeline.lengthTicks = 1 + count * ticksEach;
    timeline.finished = true;
    return timeline;
}

// Real seconds, in steps of 1/64 s, the player's clock takes from the start
// to the start of move `move` at a pace.
double secondsToReach(const GameTimeline& timeline, std::size_t move, std::size_t pace)
{
    PlayerState state;
    state.pace = pace;
    TickPacer pacer;
    double seconds = 0;
    while (state.tick < timeline.moves[move].startTick && seconds < 10000) {
        seconds += 1.0 / 64;
        state.tick += ticksToRun(state, timeline, ticksDue(pacer, 1.0 / 64, PACES[state.pace], 60));
    }
    return seconds;
}

}  // namespace

TEST(Pace, TicksFollowRealTimeTimesThePaceWithNothingLostBetweenCalls)
{
    for (std::size_t pace = 0; pace < PACES.size(); ++pace) {
        TickPacer pacer;
        int64_t ticks = 0;
        for (int i = 0; i < 64; ++i)
            ticks += ticksDue(pacer, 1.0 / 64, PACES[pace], 60);
        EXPECT_EQ(ticks, static_cast<int64_t>(60 * PACES[pace])) << PACES[pace];
    }
    TickPacer backwards;
    EXPECT_EQ(ticksDue(backwards, -5, 1, 60), 0);  // a clock never runs the replay back
}

TEST(Pace, FourTimesThePaceReachesMoveFiveInAQuarterOfTheTime)
{
    const GameTimeline timeline = evenMoves(10, 150);
    // Move 5 starts on tick 601: at 0.9375 ticks a step, the 642nd step gets there.
    const double normal = secondsToReach(timeline, 4, NORMAL_PACE);
    EXPECT_DOUBLE_EQ(normal, 642.0 / 64);
    ASSERT_EQ(PACES[4], 4);
    EXPECT_NEAR(secondsToReach(timeline, 4, 4), normal / 4, 1.0 / 64);
}

TEST(Pace, StepsUpAndDownAndStopsAtEitherEnd)
{
    std::size_t pace = NORMAL_PACE;
    std::vector<double> up;
    for (int i = 0; i < 6; ++i)
        up.push_back(PACES[pace = fasterPace(pace)]);
    EXPECT_EQ(up, (std::vector<double>{2, 4, 8, 16, 16, 16}));
    std::vector<double> down;
    for (int i = 0; i < 8; ++i)
        down.push_back(PACES[pace = slowerPace(pace)]);
    EXPECT_EQ(down, (std::vector<double>{8, 4, 2, 1, 0.5, 0.25, 0.25, 0.25}));
}

TEST(SeekTargets, NextAndPreviousMoveStarts)
{
    const GameTimeline timeline = threeMoves();
    const std::pair<int64_t, int64_t> next[] = {{0, 1}, {1, 100}, {50, 100}, {249, 250}, {250, 400}, {400, 400}};
    for (const auto& [from, to] : next)
        EXPECT_EQ(nextMoveStart(timeline, from), to) << from;
    const std::pair<int64_t, int64_t> previous[] = {{0, 0}, {1, 0}, {2, 1}, {100, 1}, {101, 100}, {400, 250}};
    for (const auto& [from, to] : previous)
        EXPECT_EQ(previousMoveStart(timeline, from), to) << from;
}

TEST(PlayerKeys, MoveKeysSeekFromWhereTheLastSeekGoesAndCoalesce)
{
    const GameTimeline timeline = threeMoves();
    PlayerState state;
    pressPlayerKey(state, PlayerKey::NextMove, timeline, 0, 0);
    EXPECT_EQ(state.seek, 1);
    pressPlayerKey(state, PlayerKey::NextMove, timeline, 0, 0);
    pressPlayerKey(state, PlayerKey::NextMove, timeline, 0, 0);
    EXPECT_EQ(state.seek, 250);  // one seek, three moves on
    EXPECT_EQ(state.tick, 0);    // nothing runs until a frame applies it
    EXPECT_EQ(ticksToRun(state, timeline, 30), 0);
    pressPlayerKey(state, PlayerKey::End, timeline, 0, 0);
    EXPECT_EQ(state.seek, 400);
    pressPlayerKey(state, PlayerKey::Start, timeline, 0, 0);
    EXPECT_EQ(state.seek, 0);
}

TEST(PlayerKeys, LeftGoesToTheMovesStartAndASecondLeftSoonAfterOneMore)
{
    const GameTimeline timeline = threeMoves();
    PlayerState state;
    state.tick = 300;
    pressPlayerKey(state, PlayerKey::PreviousMove, timeline, 10.0, 0);
    EXPECT_EQ(state.seek, 250);
    state.tick = 253;  // the seek applied, play went on a few ticks
    state.seek.reset();
    pressPlayerKey(state, PlayerKey::PreviousMove, timeline, 10.6, 0);
    EXPECT_EQ(state.seek, 100);
    state.tick = 104;
    state.seek.reset();
    pressPlayerKey(state, PlayerKey::PreviousMove, timeline, 12.0, 0);  // too late to count as once more
    EXPECT_EQ(state.seek, 100);
    state.tick = 102;
    state.seek.reset();
    pressPlayerKey(state, PlayerKey::Faster, timeline, 12.2, 0);
    pressPlayerKey(state, PlayerKey::PreviousMove, timeline, 12.3, 0);  // another key came between
    EXPECT_EQ(state.seek, 100);
}

TEST(PlayerKeys, TheClockStopsAtTheEndAndPlayThenStartsOver)
{
    const GameTimeline timeline = threeMoves();
    PlayerState state;
    state.tick = 390;
    EXPECT_EQ(ticksToRun(state, timeline, 4), 4);
    EXPECT_FALSE(state.paused);
    EXPECT_EQ(ticksToRun(state, timeline, 40), 10);
    EXPECT_TRUE(state.paused);
    state.tick = 400;
    EXPECT_EQ(ticksToRun(state, timeline, 40), 0);
    pressPlayerKey(state, PlayerKey::PlayPause, timeline, 0, 0);
    EXPECT_FALSE(state.paused);
    EXPECT_EQ(state.seek, 0);

    PlayerState midway;
    midway.tick = 120;
    pressPlayerKey(midway, PlayerKey::PlayPause, timeline, 0, 0);
    EXPECT_TRUE(midway.paused);
    EXPECT_EQ(ticksToRun(midway, timeline, 40), 0);
    pressPlayerKey(midway, PlayerKey::PlayPause, timeline, 0, 0);
    EXPECT_FALSE(midway.paused);
    EXPECT_FALSE(midway.seek);
    EXPECT_EQ(ticksToRun(midway, timeline, 40), 40);
}

TEST(PlayerKeys, TheStateLineNamesTickMovePauseAndCamera)
{
    const GameTimeline timeline = threeMoves();
    PlayerState state;
    state.tick = 120;
    state.paused = true;
    state.pace = 4;
    state.camera = PlayerCamera::BlackSide;
    state.framesDrawn = 7;
    pressPlayerKey(state, PlayerKey::Help, timeline, 0, 0);
    pressPlayerKey(state, PlayerKey::Help, timeline, 0, 0);
    EXPECT_EQ(describePlayerState(state, timeline),
              "tick=120 move=2 moves=3 end=400 paused=1 pace=4 camera=black list=0 frames=7 keys=2");
    state.tick = 0;
    EXPECT_NE(describePlayerState(state, timeline).find(" move=0 "), std::string::npos);
}

TEST(CameraChoice, CCyclesAndFTurnsToTheOtherSide)
{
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
    for (const float yaw : {30.0f, 90.0f, 150.0f, 210.0f, 270.0f, 330.0f, 400.0f, 1000.0f}) {
        replay.scene.camera->yaw = yaw;
        updateCameraMatrices(replay.scene);
        const Matrix4& v = replay.scene.cameraView;
        const float cameraX = -(v[0] * v[12] + v[1] * v[13] + v[2] * v[14]);
        ASSERT_GT(std::abs(cameraX), 1.0f) << yaw;
        const PlayerCamera expected = cameraX < 0 ? PlayerCamera::BlackSide : PlayerCamera::WhiteSide;
        EXPECT_EQ(flippedCamera(PlayerCamera::Orbit, yaw), expected) << yaw;
    }
}

TEST(PlayerText, WindowTitleNamesWhatTheGameKnows)
{
    struct Case {
        std::string white, black, event, title;
    };
    const Case cases[] = {
        {"Paul Morphy", "Duke Karl", "Paris", "Tovarune \u2014 Paul Morphy \u2013 Duke Karl, Paris"},
        {"Paul Morphy", "Duke Karl", "?", "Tovarune \u2014 Paul Morphy \u2013 Duke Karl"},
        {"", "Duke Karl", "", "Tovarune \u2014 ? \u2013 Duke Karl"},
        {"?", "?", "Paris", "Tovarune \u2014 Paris"},
        {"", "", "", "Tovarune"},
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

TEST(MoveList, ShowsTheMovesAroundTheOneInPlayAndMarksIt)
{
    GameTimeline timeline = evenMoves(10, 100);  // move i starts on tick 1 + 100 i
    for (std::size_t i = 0; i < timeline.moves.size(); ++i) {
        timeline.moves[i].move.number = static_cast<int>(i / 2 + 1);
        timeline.moves[i].move.white = i % 2 == 0;
        timeline.moves[i].move.san = "m" + std::to_string(i);
    }
    struct Case {
        int64_t tick;
        std::size_t rows;
        std::string first;
        std::optional<std::size_t> current;
    };
    const Case cases[] = {
        // The move in play a third of the way down, the list kept full at the end.
        {0, 4, "1. m0", std::nullopt}, {1, 4, "1. m0", 0},   {301, 4, "2. m2", 1}, {401, 6, "2. m2", 2},
        {901, 4, "4. m6", 3},          {901, 30, "1. m0", 9}, {550, 3, "3. m4", 1},
    };
    for (const Case& c : cases) {
        const MoveListView view = moveListAt(timeline, c.tick, c.rows);
        ASSERT_EQ(view.rows.size(), std::min<std::size_t>(c.rows, 10)) << c.tick;
        EXPECT_EQ(view.rows.front(), c.first) << c.tick << " in " << c.rows;
        EXPECT_EQ(view.current, c.current) << c.tick << " in " << c.rows;
        if (view.current) {
            const std::optional<std::size_t> playing = moveAtTick(timeline, c.tick);
            EXPECT_EQ(view.rows[*view.current], moveCaption(timeline.moves[*playing].move));
        }
    }
    EXPECT_TRUE(moveListAt(GameTimeline{}, 5, 10).rows.empty());
}

TEST(MoveList, ShowsEachMovesMarks)
{
    GameTimeline timeline = evenMoves(3, 100);
    const std::vector<int> nags[] = {{}, {4}, {3, 18}};
    for (std::size_t i = 0; i < timeline.moves.size(); ++i) {
        timeline.moves[i].move.number = static_cast<int>(i / 2 + 1);
        timeline.moves[i].move.white = i % 2 == 0;
        timeline.moves[i].move.san = "m" + std::to_string(i);
        timeline.moves[i].move.nags = nags[i];
    }
    EXPECT_EQ(moveListAt(timeline, 201, 3).rows,
              (std::vector<std::string>{"1. m0", "1... m1??", "2. m2!! +\u2212"}));
}
