/*
 * Tests that the study marks in a PGN game's comments, and a better move added to its record, are
 * drawn at the right ticks of a replay timeline. annotatedGame turns a three-move PGN into a move
 * script and a record with readPgn, convertGame and gameRecordOf, then gives the second move a
 * better move. Each test builds a timeline from that script with buildTimeline and reads the marks
 * with annotationsAtTick. A move's own marks show for its whole span, while its better move is
 * added only from the tick it arrives. Marks that name squares off the board, a script with no
 * record, and a timeline cut short are also covered.
 */
#include <gtest/gtest.h>

#include "chess/game_conversion.h"
#include "chess/move_script.h"
#include "tools/presentation/board_annotations.h"
#include "tools/presentation/game_timeline.h"
#include "tools/game/game_record_of.h"

namespace {

namespace chess = tovarune::chess;

// Squares are {file, rank} from zero, as the PGN marks show: Gb1c3 is expected as Green from {1,0}
// to {2,2}.
const BoardSquare B1 = {1, 0}, C3 = {2, 2}, D4 = {3, 3}, E2 = {4, 1}, E4 = {4, 3}, E5 = {4, 4}, E7 = {4, 6},
                  F3 = {5, 2}, G1 = {6, 0};

// Script and record come from one conversion, so record move i describes timeline move i; both are
// asserted to hold three moves.
struct AnnotatedGame {
    std::string script;
    GameRecord record;
};

// Three moves, the first two annotated as a study writes it, the second with
// an engine's better move.
AnnotatedGame annotatedGame()
{
    const std::vector<chess::PgnGame> games = chess::readPgn(
        "[White \"A\"]\n[Black \"B\"]\n\n"
        "1. e4 { [%cal Gb1c3,Re7e5] [%csl Rd4] } e5 { [%csl Ye4] } 2. Nf3 *\n");
    const chess::Conversion conversion = chess::convertGame(games.at(0), 1);
    AnnotatedGame game{chess::formatScript(conversion.game->script), gameRecordOf(games[0], *conversion.game)};
    // Index 1 is e5; its blue g1-f3 arrow is expected only in secondAtRest, once e5 has arrived.
    game.record.moves.at(1).better = ArrowMark{MarkColor::Blue, G1, F3};
    return game;
}

// 216000 ticks is far more than three moves need, so the timeline is asserted finished.
constexpr int64_t TICK_LIMIT = 60 * 60 * 60;

}  // namespace

TEST(BoardAnnotations, StudyMarksFollowTheMoveInPlayAndTheBetterMoveItsRest)
{
    AnnotatedGame game = annotatedGame();
    ASSERT_EQ(game.record.moves.size(), 3u);
    const GameTimeline timeline = buildTimeline(game.script, 60, &game.record, TICK_LIMIT);
    ASSERT_TRUE(timeline.finished);
    ASSERT_EQ(timeline.moves.size(), 3u);
    const TimelineMove &e4 = timeline.moves[0], &e5 = timeline.moves[1], &nf3 = timeline.moves[2];
    // The two asserts keep e5Rests - 1 past e5's start and e5Rests inside e5's span, so the "under
    // way" and "arrived" cases below fall on distinct ticks of e5.
    const int64_t e5Rests = arrivalTick(timeline, e5);
    ASSERT_GT(e5Rests, e5.startTick + 1);
    ASSERT_LT(e5Rests, e5.endTick);

    // Squares come first, then arrows in the order the PGN comment lists them.
    const BoardAnnotations first = {{{MarkColor::Red, D4}},
                                    {{MarkColor::Green, B1, C3}, {MarkColor::Red, E7, E5}}};
    const BoardAnnotations second = {{{MarkColor::Yellow, E4}}, {}};
    // The better move is appended after the move's own arrows.
    BoardAnnotations secondAtRest = second;
    secondAtRest.arrows.push_back({MarkColor::Blue, G1, F3});
    struct Case {
        const char* when;
        int64_t tick;
        BoardAnnotations shown;
    };
    // Cases run in time order: nothing before e4, each move's marks to its last tick, and nothing
    // for the unannotated third move or past the end.
    const Case cases[] = {
        {"before the first move", e4.startTick - 1, {}},
        {"the first move sets off", e4.startTick, first},
        {"the first move at rest", arrivalTick(timeline, e4), first},
        {"the tick before the second starts", e4.endTick - 1, first},
        {"the second sets off", e5.startTick, second},
        {"the second under way", e5Rests - 1, second},
        {"the second has arrived", e5Rests, secondAtRest},
        {"the second's last tick", e5.endTick - 1, secondAtRest},
        {"the third, unannotated", nf3.startTick, {}},
        {"the end", timeline.lengthTicks + 100, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(annotationsAtTick(timeline, c.tick), c.shown) << c.when << " (tick " << c.tick << ")";
}

// The record is plain data: marks naming squares off the board are left out,
// the rest of the move's marks still shown.
TEST(BoardAnnotations, MarksOffTheBoardAreLeftOut)
{
    AnnotatedGame game = annotatedGame();
    GameMove& e4 = game.record.moves.at(0);
    // Any coordinate outside 0..7 drops its arrow, including the int extremes, so of these four
    // only the blue e2-e4 is kept.
    e4.arrows = {{MarkColor::Green, {8, 0}, E4}, {MarkColor::Red, E2, {4, -1}}, {MarkColor::Blue, E2, E4},
                 {MarkColor::Yellow, {-2147483647 - 1, 3}, {2147483647, 9}}};
    e4.squares = {{MarkColor::Red, {0, 8}}, {MarkColor::Green, D4}, {MarkColor::Blue, {-1, -1}}};
    // Rank 8 is off the board, so the better move is dropped while e5's yellow square remains.
    game.record.moves.at(1).better = ArrowMark{MarkColor::Blue, G1, {6, 8}};
    const GameTimeline timeline = buildTimeline(game.script, 60, &game.record, TICK_LIMIT);
    ASSERT_EQ(timeline.moves.size(), 3u);
    EXPECT_EQ(annotationsAtTick(timeline, timeline.moves[0].startTick),
              (BoardAnnotations{{{MarkColor::Green, D4}}, {{MarkColor::Blue, E2, E4}}}));
    // endTick - 1 is after e5's arrival, where a kept better move would be shown.
    EXPECT_EQ(annotationsAtTick(timeline, timeline.moves[1].endTick - 1),
              (BoardAnnotations{{{MarkColor::Yellow, E4}}, {}}));
}

// A bare move script has no record, so nothing to draw; a timeline cut short
// before a move has arrived does not show its better move.
TEST(BoardAnnotations, NothingWithoutARecordAndNoBetterMoveBeforeItsArrivalIsKnown)
{
    const AnnotatedGame game = annotatedGame();
    // Without a record only the script is known; the loop samples every seventh tick up to
    // lengthTicks.
    const GameTimeline bare = buildTimeline(game.script, 60, nullptr, TICK_LIMIT);
    for (int64_t tick = 0; tick <= bare.lengthTicks; tick += 7)
        EXPECT_EQ(annotationsAtTick(bare, tick), BoardAnnotations{}) << tick;

    const GameTimeline whole = buildTimeline(game.script, 60, &game.record, TICK_LIMIT);
    // The clipped timeline stops two ticks into e5, so e5 never arrives in it: arrivalTick reports
    // INT64_MAX, the better move stays hidden and only e5's square shows.
    const int64_t cut = whole.moves[1].startTick + 2;
    const GameTimeline clipped = buildTimeline(game.script, 60, &game.record, cut);
    ASSERT_FALSE(clipped.finished);
    ASSERT_EQ(clipped.moves.size(), 2u);
    EXPECT_EQ(arrivalTick(clipped, clipped.moves[1]), INT64_MAX);
    EXPECT_EQ(annotationsAtTick(clipped, cut).arrows, std::vector<ArrowMark>{});
    EXPECT_EQ(annotationsAtTick(clipped, cut).squares, (std::vector<SquareMark>{{MarkColor::Yellow, E4}}));
}
