#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tools/presentation/move_comment.h"
#include "tools/presentation/presentation_clock.h"
#include "tests/support/paced_timeline.h"

namespace {

// Commented moves of every kind: a pawn's step, a capture, castling (two
// entries), and the last move.
const std::string COMMENTED =
    "[White \"A\"]\n[Black \"B\"]\n\n{An open game.} 1. e4 {The king's pawn} e5 2. Nf3 Nc6 3. Bc4 Nf6 "
    "4. O-O {Castles into safety} Nxe4 {Takes the pawn} 5. Re1 {Pins it} *\n";

constexpr double FRAME_RATE = 30;

PresentationClock pacedClock(const GameTimeline& timeline, bool readingRest)
{
    PresentationClock clock;
    addPacedMoves(clock, timeline, 0, timeline.moves.size() - 1, MovePace{0.5, 0.5, readingRest}, FRAME_RATE);
    return clock;
}

// The frames of the rest after each move: the still span that follows its motion.
std::vector<int64_t> restFrames(const PresentationClock& clock)
{
    std::vector<int64_t> rests;
    for (std::size_t span = 1; span < clock.spans.size(); span += 2)
        rests.push_back(clock.spans[span].frames);
    return rests;
}

}  // namespace

TEST(MoveComment, WhatIsShownAndReadOfATable)
{
    struct Case {
        std::string text;
        bool shown;
        std::size_t read;
    };
    const Case cases[] = {
        {"", false, 0},
        {"   ", false, 0},
        {"\t\n\r\x01\x1f\x7f", false, 0},
        {"\xC2\x85\xC2\x9F ", false, 0},  // C1 controls in UTF-8
        {"a", true, 1},
        {"  two \t\n words  ", true, 9},   // "two words"
        {"\xC3\xA9t\xC3\xA9", true, 3},     // "été": letters, not bytes
        {"\xE2\x99\x9E!", true, 2},         // a knight's symbol
        {"\xC2\xA0", true, 1},              // a no-break space is drawn as one
        {"x\x01y", true, 3},                // a control between letters reads as a space
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hasShownText(c.text), c.shown) << c.text;
        EXPECT_EQ(readCharacters(c.text), c.read) << c.text;
        EXPECT_DOUBLE_EQ(readingSeconds(c.text), static_cast<double>(c.read) / READING_CHARACTERS_PER_SECOND);
    }
    EXPECT_DOUBLE_EQ(readingSeconds(std::string(45, 'w')), 3);
    EXPECT_DOUBLE_EQ(readingSeconds(std::string(20000, 'w')), MAX_READING_SECONDS);
    EXPECT_DOUBLE_EQ(readingSeconds(std::string(20000, '\x02')), 0);
}

// A move's comment shows once the move stands at rest, through its rest and
// the next move's waiting, and goes the tick the next move starts.
TEST(MoveComment, ShowsFromTheMovesRestUntilTheNextMoveStarts)
{
    const GameTimeline timeline = pacedTimelineOf(COMMENTED);
    ASSERT_EQ(timeline.moves.size(), 9u);
    EXPECT_EQ(commentAtTick(timeline, 0), "") << "the introduction is not a move's";
    for (std::size_t i = 0; i < timeline.moves.size(); ++i) {
        const TimelineMove& move = timeline.moves[i];
        const std::string& comment = move.move.comment;
        const int64_t settled = moveSettledTick(timeline, i);
        ASSERT_LT(move.startTick, settled) << i;
        ASSERT_LE(arrivalTick(timeline, move), settled) << i;
        EXPECT_EQ(commentAtTick(timeline, move.startTick), "") << "under way " << i;
        EXPECT_EQ(commentAtTick(timeline, settled - 1), "") << "under way " << i;
        EXPECT_EQ(commentAtTick(timeline, settled), comment) << "at rest " << i;
        if (i + 1 < timeline.moves.size()) {
            EXPECT_EQ(commentAtTick(timeline, timeline.moves[i + 1].startTick - 1), comment) << i;
            EXPECT_EQ(commentAtTick(timeline, timeline.moves[i + 1].startTick), "") << "next started " << i;
        } else {
            EXPECT_EQ(commentAtTick(timeline, timeline.lengthTicks + 1000), comment) << "the last move's stays";
        }
    }
    EXPECT_EQ(timeline.moves[0].move.comment, "The king's pawn");
    EXPECT_EQ(timeline.moves[6].move.comment, "Castles into safety");
}

// Every frame of a move's rest shows its comment, a frame under way none.
TEST(MoveComment, TheClocksRestFramesShowTheComment)
{
    const GameTimeline timeline = pacedTimelineOf(COMMENTED);
    const PresentationClock clock = pacedClock(timeline, true);
    int64_t frame = 0;
    for (std::size_t i = 0; i < timeline.moves.size(); ++i) {
        const ClockSpan& motion = clock.spans[2 * i];
        const ClockSpan& rest = clock.spans[2 * i + 1];
        for (int64_t k = 0; k < motion.frames; ++k, ++frame)
            EXPECT_EQ(commentAtTick(timeline, clockFrame(clock, frame).tick), "") << "move " << i << " frame " << k;
        for (int64_t k = 0; k < rest.frames; ++k, ++frame)
            EXPECT_EQ(commentAtTick(timeline, clockFrame(clock, frame).tick), timeline.moves[i].move.comment)
                << "move " << i << " rest frame " << k;
    }
}

// A commented move rests longer in proportion to its comment, capped; the
// others as before, and all of them as before without reading rests. The
// clock's guarantees hold: ticks never go back, a rest shows the move settled.
TEST(MoveComment, ACommentedMoveRestsLongEnoughToReadIt)
{
    GameTimeline timeline = pacedTimelineOf(COMMENTED);
    timeline.moves[4].move.comment = std::string(5000, 'x');  // far past the cap
    timeline.moves[5].move.comment = "\x01\x02  \x7f";         // nothing to read
    const PresentationClock plain = pacedClock(timeline, false);
    const PresentationClock reading = pacedClock(timeline, true);
    const std::vector<int64_t> plainRests = restFrames(plain);
    const std::vector<int64_t> readingRests = restFrames(reading);
    ASSERT_EQ(plainRests.size(), timeline.moves.size());
    ASSERT_EQ(readingRests.size(), timeline.moves.size());
    const int64_t pause = std::llround(0.5 * FRAME_RATE);
    for (std::size_t i = 0; i < timeline.moves.size(); ++i) {
        const std::string& comment = timeline.moves[i].move.comment;
        EXPECT_EQ(plainRests[i], pause) << i;
        const double seconds = std::min(8.0, static_cast<double>(readCharacters(comment)) / 15);
        const int64_t extra = std::llround(seconds * FRAME_RATE);
        EXPECT_EQ(readingRests[i], pause + extra) << i;
    }
    EXPECT_EQ(readingRests[0] - pause, std::llround(15.0 / 15 * FRAME_RATE)) << "\"The king's pawn\" is 15 characters";
    EXPECT_EQ(readingRests[1], pause) << "no comment";
    EXPECT_EQ(readingRests[4] - pause, std::llround(8 * FRAME_RATE)) << "capped";
    EXPECT_EQ(readingRests[5], pause) << "control characters only";
    EXPECT_GT(readingRests[6], readingRests[0]) << "a longer comment, a longer rest";

    int64_t last = 0;
    for (int64_t frame = 0; frame < clockFrames(reading); ++frame) {
        const int64_t tick = clockFrame(reading, frame).tick;
        EXPECT_GE(tick, last) << frame;
        last = tick;
    }
    for (std::size_t i = 0; i < timeline.moves.size(); ++i) {
        EXPECT_EQ(reading.spans[2 * i + 1].fromTick, moveSettledTick(timeline, i)) << i;
        EXPECT_EQ(reading.spans[2 * i].toTick, plain.spans[2 * i].toTick) << "the same motion " << i;
    }
}
