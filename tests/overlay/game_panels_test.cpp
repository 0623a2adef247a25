/*
 * Unit tests of what beside the board shows the evaluation bar, the clocks and the captured
 * material, worked out on short games from panel_games.pgn through motionGame and playTickByTick.
 * Evaluation tests check shares and labels, the value a resting move shows, the final result,
 * easing during a move and the absence of a bar. Clock tests check the formatting and which clock
 * shows when; material tests check captures and promotions. Layout tests use fixedPitch or a
 * counting measure instead of a font to check the bar geometry, the corner panel, cutting a huge
 * name and which lines the panel carries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "tools/presentation/clocks_shown.h"
#include "tools/presentation/evaluation_shown.h"
#include "replay/headless_replay.h"
#include "tools/presentation/material_shown.h"
#include "tests/overlay/motion_replay.h"
#include "tools/overlay/game_panels.h"
#include "tools/overlay/utf8.h"

// The evaluation bar, the clocks and the material beside the board, worked
// out tick by tick on short games through the real reader and update.

namespace {

// Game 1 has evaluations and clocks, game 2 a promotion on each side, game 3 neither evaluations
// nor clocks, and games 4 and 5 end in 0-1 and a draw.
const std::string GAMES = TOVARUNE_SOURCE_DIR "/tests/overlay/panel_games.pgn";

// The fields are a mate flag, a value in pawns and a mate count, as pawns and mateIn fill them.
MoveEvaluation pawns(double value)
{
    return {false, value, 0};
}

MoveEvaluation mateIn(int moves)
{
    return {true, 0, moves};
}

// The tick move `index` rests at: it has arrived, the next not yet started.
int64_t restingTick(const GameTimeline& timeline, std::size_t index)
{
    // For example, if move 1 starts at tick 50, move 0 rests at tick 49; the last move rests at
    // lengthTicks.
    return index + 1 < timeline.moves.size() ? timeline.moves[index + 1].startTick - 1 : timeline.lengthTicks;
}

// Every character counts the same: a fixed-pitch stand-in for the font.
int fixedPitch(const std::string& text, int pixelSize)
{
    // For example, "3:12" at size 26 measures 4 * 26 / 2 = 52. It counts bytes, so a multi-byte
    // character counts several times.
    return static_cast<int>(text.size()) * pixelSize / 2;
}

}  // namespace

TEST(EvaluationShown, SharesAndLabelsOfPawnsAndMates)
{
    struct Case {
        MoveEvaluation evaluation;
        double share;
        std::string label;
    };
    // Each share follows the given sigmoid on centipawns. Values past 99.99 pawns, infinity
    // included, clamp to 9999 centipawns and to a label of plus or minus 99.99. A NaN is even, and
    // -0.001 still shows "0.00" with no sign. Mates give a share of 1 or 0.
    const Case cases[] = {
        {pawns(0), 0.5, "0.00"},
        {pawns(0.35), 0.5 + 0.5 * (2 / (1 + std::exp(-0.00368208 * 35)) - 1), "+0.35"},
        {pawns(-1.2), 0.5 + 0.5 * (2 / (1 + std::exp(0.00368208 * 120)) - 1), "-1.20"},
        {pawns(-0.001), 0.5 + 0.5 * (2 / (1 + std::exp(0.00368208 * 0.1)) - 1), "0.00"},
        {pawns(12), 0.5 + 0.5 * (2 / (1 + std::exp(-0.00368208 * 1200)) - 1), "+12.00"},
        {pawns(1e300), 0.5 + 0.5 * (2 / (1 + std::exp(-0.00368208 * 9999)) - 1), "+99.99"},
        {pawns(-std::numeric_limits<double>::infinity()), 0.5 + 0.5 * (2 / (1 + std::exp(0.00368208 * 9999)) - 1),
         "-99.99"},
        {pawns(std::nan("")), 0.5, "0.00"},
        {mateIn(3), 1, "#3"},
        {mateIn(-3), 0, "#-3"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(whiteShareOf(c.evaluation), c.share, 1e-12) << c.label;
        EXPECT_EQ(evaluationLabel(c.evaluation), c.label);
    }
    EXPECT_GT(whiteShareOf(pawns(3)), 0.75);
    EXPECT_LT(whiteShareOf(pawns(-3)), 0.25);
    // A mate given on the board belongs to the mover.
    EXPECT_EQ(whiteShareOf(mateIn(0), true), 1.0);
    EXPECT_EQ(whiteShareOf(mateIn(0), false), 0.0);
    EXPECT_EQ(whiteShareOf(mateIn(0)), 0.5);
}

TEST(EvaluationShown, EachMoveRestsAtItsValueAndAMoveWithoutOneKeepsTheLast)
{
    const MotionGame game = motionGame(GAMES, 1);
    ASSERT_EQ(game.timeline.moves.size(), 5u);
    ASSERT_TRUE(hasEvaluations(game.record));
    // Move 2 carries no value of its own, so it repeats move 1's -1.20.
    const std::vector<std::string> labels = {"+0.35", "-1.20", "-1.20", "#3", "#-3"};
    const std::vector<double> shares = {whiteShareOf(pawns(0.35)), whiteShareOf(pawns(-1.2)),
                                        whiteShareOf(pawns(-1.2)), 1, 0};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const std::optional<EvaluationShown> shown =
            evaluationAtTick(game.timeline, game.record, restingTick(game.timeline, i));
        ASSERT_TRUE(shown) << i;
        EXPECT_EQ(shown->label, labels[i]) << i;
        EXPECT_DOUBLE_EQ(shown->whiteShare, shares[i]) << i;
        // whiteAhead only where the share is above half: move 0 at +0.35 and move 3 at #3.
        EXPECT_EQ(shown->whiteAhead, i == 0 || i == 3) << i;
    }
    // Before the first move, with nothing known of the start: even.
    const std::optional<EvaluationShown> start = evaluationAtTick(game.timeline, game.record, 0);
    ASSERT_TRUE(start);
    // An even start counts as White ahead.
    EXPECT_EQ(*start, (EvaluationShown{0.5, "0.00", true}));
    // The starting position's own evaluation, when the game has one.
    GameRecord known = game.record;
    known.startEvaluation = pawns(-0.5);
    EXPECT_EQ(evaluationAtTick(game.timeline, known, 0)->label, "-0.50");
    EXPECT_DOUBLE_EQ(evaluationAtTick(game.timeline, known, 0)->whiteShare, whiteShareOf(pawns(-0.5)));
    // Evaluations an analysis writes into the record after the timeline was built show as well.
    known.moves[2].evaluation = pawns(2.5);
    EXPECT_EQ(evaluationAtTick(game.timeline, known, restingTick(game.timeline, 2))->label, "+2.50");
    EXPECT_EQ(evaluationAtTick(game.timeline, known, restingTick(game.timeline, 1))->label, "-1.20");
}

// The position a game ends on speaks for itself: after the mating move the
// bar is the mover's with the result at its end, after stalemate even,
// whatever was said of the moves before.
TEST(EvaluationShown, TheFinalMateOrStalemateShowsTheResult)
{
    struct Case {
        int game;
        double share;
        std::string label;
        bool whiteAhead;
    };
    // A draw shows half with whiteAhead true, like the even start.
    const Case cases[] = {{4, 0, "0-1", false}, {5, 0.5, "\u00bd-\u00bd", true}};
    for (const Case& c : cases) {
        const MotionGame game = motionGame(GAMES, c.game);
        const std::size_t last = game.timeline.moves.size() - 1;
        const std::optional<EvaluationShown> before =
            evaluationAtTick(game.timeline, game.record, restingTick(game.timeline, last - 1));
        ASSERT_TRUE(before) << c.label;
        // The value before differs from the result, so the label comes from the final position
        // rather than being carried over.
        EXPECT_NE(before->label, c.label);
        const std::optional<EvaluationShown> ended =
            evaluationAtTick(game.timeline, game.record, restingTick(game.timeline, last));
        ASSERT_TRUE(ended) << c.label;
        EXPECT_EQ(ended->label, c.label);
        EXPECT_DOUBLE_EQ(ended->whiteShare, c.share) << c.label;
        EXPECT_EQ(ended->whiteAhead, c.whiteAhead) << c.label;
    }
    // A game that ends without mate keeps the last value given.
    const MotionGame open = motionGame(GAMES, 1);
    EXPECT_EQ(evaluationAtTick(open.timeline, open.record, open.timeline.lengthTicks)->label, "#-3");
}

TEST(EvaluationShown, DuringAMoveTheBarEasesFromBeforeToAfter)
{
    const MotionGame game = motionGame(GAMES, 1);
    for (std::size_t i = 0; i < game.timeline.moves.size(); ++i) {
        const TimelineMove& move = game.timeline.moves[i];
        const int64_t arrival = arrivalTick(game.timeline, move);
        // Each move needs several ticks under way for the halfway check below to mean anything.
        ASSERT_LT(move.startTick + 4, arrival) << i;
        const double before = evaluationAtTick(game.timeline, game.record, move.startTick - 1)->whiteShare;
        const double after = evaluationAtTick(game.timeline, game.record, arrival)->whiteShare;
        double last = before;
        for (int64_t tick = move.startTick; tick <= arrival; ++tick) {
            const EvaluationShown shown = *evaluationAtTick(game.timeline, game.record, tick);
            // Never past either end, and each tick a step on towards the value after.
            EXPECT_GE(shown.whiteShare, std::min(before, after) - 1e-12) << i << " at " << tick;
            EXPECT_LE(shown.whiteShare, std::max(before, after) + 1e-12) << i << " at " << tick;
            // A non-negative product means each step moves towards the after value or stays still,
            // never back.
            EXPECT_GE((shown.whiteShare - last) * (after - before), -1e-12) << i << " at " << tick;
            last = shown.whiteShare;
        }
        // The eased share lands exactly on the after value at arrival.
        EXPECT_DOUBLE_EQ(last, after) << i;
        if (before != after) {
            const int64_t middle = (move.startTick + arrival) / 2;
            const double halfway = evaluationAtTick(game.timeline, game.record, middle)->whiteShare;
            // Halfway through, the share is more than a fifth of the change away from each end, so
            // it moves gradually rather than jumping at one end.
            EXPECT_GT(std::abs(halfway - before), 0.2 * std::abs(after - before)) << i;
            EXPECT_GT(std::abs(after - halfway), 0.2 * std::abs(after - before)) << i;
        }
    }
}

TEST(EvaluationShown, AGameWithoutEvaluationsHasNoBar)
{
    const MotionGame game = motionGame(GAMES, 3);
    EXPECT_FALSE(hasEvaluations(game.record));
    for (int64_t tick : {int64_t{0}, game.timeline.lengthTicks / 2, game.timeline.lengthTicks})
        EXPECT_FALSE(evaluationAtTick(game.timeline, game.record, tick)) << tick;
    GameRecord known = game.record;
    known.startEvaluation = pawns(0.2);
    // A start evaluation alone is enough to give a bar, even at the game's end.
    EXPECT_TRUE(evaluationAtTick(game.timeline, known, game.timeline.lengthTicks));
}

TEST(ClocksShown, ClockTexts)
{
    // At ten seconds and above whole seconds show, truncated (59.9 to 0:59). Below ten a fraction
    // shows as truncated tenths (9.99 to 0:09.9), while whole seconds show plain. Negatives show
    // 0:00, and huge values clamp to 999:59:59.
    const std::map<double, std::string> texts = {
        {192, "3:12"},       {3723, "1:02:03"},  {9.5, "0:09.5"},   {8, "0:08"},        {0, "0:00"},
        {59.9, "0:59"},      {10.5, "0:10"},     {3.3, "0:03.3"},   {9.99, "0:09.9"},   {0.05, "0:00.0"},
        {3600, "1:00:00"},   {-5, "0:00"},       {1e300, "999:59:59"},
    };
    for (const auto& [seconds, text] : texts)
        EXPECT_EQ(clockText(seconds), text) << seconds;
    EXPECT_EQ(clockText(std::nan("")), "0:00");
}

TEST(ClocksShown, EachSideShowsItsLatestClockOnceTheMoveHasArrived)
{
    const MotionGame game = motionGame(GAMES, 1);
    const GameTimeline& timeline = game.timeline;
    ASSERT_TRUE(hasClocks(game.record));
    EXPECT_FALSE(hasClocks(motionGame(GAMES, 3).record));
    // "-" stands for a side with no clock yet.
    const auto text = [](const std::optional<double>& clock) { return clock ? clockText(*clock) : "-"; };
    // White's clock is set by moves 0, 2 and 4 and Black's by move 1; Black's stays at 1:02:03
    // after move 3.
    const std::vector<std::pair<std::string, std::string>> resting = {
        {"3:12", "-"}, {"3:12", "1:02:03"}, {"0:09.5", "1:02:03"}, {"0:09.5", "1:02:03"}, {"0:08", "1:02:03"}};
    EXPECT_EQ(clocksAtTick(timeline, 0), ClocksShown{});
    for (std::size_t i = 0; i < resting.size(); ++i) {
        const ClocksShown shown = clocksAtTick(timeline, restingTick(timeline, i));
        EXPECT_EQ(text(shown.white), resting[i].first) << i;
        EXPECT_EQ(text(shown.black), resting[i].second) << i;
        // Under way, the mover's clock is still the one before.
        const TimelineMove& move = timeline.moves[i];
        // One tick before arrival, both clocks still equal those resting after the previous move,
        // or none before move 0.
        const ClocksShown moving = clocksAtTick(timeline, arrivalTick(timeline, move) - 1);
        const ClocksShown before = i == 0 ? ClocksShown{} : clocksAtTick(timeline, restingTick(timeline, i - 1));
        EXPECT_EQ(moving, before) << i;
    }
}

TEST(MaterialShown, CapturesCountForTheTakerAndLevelOut)
{
    const MotionGame game = motionGame(GAMES, 1);
    std::vector<MaterialShown> resting(game.timeline.moves.size());
    MaterialShown atStart;
    // A single playthrough records the material at tick 0 and at each move's resting tick.
    playTickByTick(game, [&](const Scene& scene, int64_t tick) {
        if (tick == 0)
            atStart = materialShown(scene);
        for (std::size_t i = 0; i < resting.size(); ++i)
            if (tick == restingTick(game.timeline, i))
                resting[i] = materialShown(scene);
    });
    EXPECT_EQ(atStart, MaterialShown{});
    MaterialShown pawnUp;
    // White has taken one pawn, giving a balance of +1.
    pawnUp.whiteTook[static_cast<std::size_t>(PieceKind::Pawn)] = 1;
    pawnUp.balance = 1;
    EXPECT_EQ(resting[1], MaterialShown{});
    EXPECT_EQ(resting[2], pawnUp);  // 2. exd5
    EXPECT_EQ(resting[3], MaterialShown{});  // 2... Qxd5
    // A non-zero balance shows as "+n" for the side it favours; White's flag takes positive values
    // and Black's negative ones. Zero shows nothing.
    EXPECT_EQ(balanceText(1, true), "+1");
    EXPECT_EQ(balanceText(1, false), "");
    EXPECT_EQ(balanceText(-4, false), "+4");
    EXPECT_EQ(balanceText(0, true), "");
}

TEST(MaterialShown, APromotedPawnCountsAsWhatItBecomesOnceArrived)
{
    // White: king, rook, a pawn on a7; Black: king, a pawn on g2. 1. a8=Q gxh1=N
    const MotionGame game = motionGame(GAMES, 2);
    ASSERT_EQ(game.timeline.moves.size(), 2u);
    const auto kinds = [](std::map<PieceKind, int> counts) {
        MaterialCounts result{};
        for (const auto& [kind, count] : counts)
            result[static_cast<std::size_t>(kind)] = count;
        return result;
    };
    std::map<int64_t, MaterialShown> seen;
    const TimelineMove& queening = game.timeline.moves[0];
    const int64_t underWay = arrivalTick(game.timeline, queening) - 1;
    // The ticks are the end of setup, one tick before the queening move arrives, and the resting
    // tick of each move.
    const std::vector<int64_t> ticks = {game.timeline.setupEndTick, underWay, restingTick(game.timeline, 0),
                                        restingTick(game.timeline, 1)};
    playTickByTick(game, [&](const Scene& scene, int64_t tick) {
        if (std::find(ticks.begin(), ticks.end(), tick) != ticks.end())
            seen[tick] = materialShown(scene);
    });
    ASSERT_EQ(seen.size(), ticks.size());
    using K = PieceKind;
    // Set up: White a rook and a pawn against a pawn; still so while the pawn runs.
    for (int64_t tick : {ticks[0], ticks[1]}) {
        EXPECT_EQ(seen[tick].whiteTook, kinds({{K::Rook, 1}})) << tick;
        EXPECT_EQ(seen[tick].blackTook, kinds({})) << tick;
        // The balance gives a rook 5 and a pawn 1, so 13 = 9 + 5 - 1 gives the queen 9, and 6 = 9
        // - 3 gives the knight 3.
        EXPECT_EQ(seen[tick].balance, 5) << tick;
    }
    // Once it arrives, the pawn counts as the queen it became.
    EXPECT_EQ(seen[ticks[2]].whiteTook, kinds({{K::Queen, 1}, {K::Rook, 1}}));
    EXPECT_EQ(seen[ticks[2]].blackTook, kinds({{K::Pawn, 1}}));
    EXPECT_EQ(seen[ticks[2]].balance, 13);
    // The rook taken by a pawn that became a knight.
    EXPECT_EQ(seen[ticks[3]].whiteTook, kinds({{K::Queen, 1}}));
    EXPECT_EQ(seen[ticks[3]].blackTook, kinds({{K::Knight, 1}}));
    EXPECT_EQ(seen[ticks[3]].balance, 6);
    // One symbol per piece, higher value first and repeated by count; the flag picks which set of
    // symbols is used.
    EXPECT_EQ(takenSymbols(seen[ticks[2]].whiteTook, true), "\u265B\u265C");
    EXPECT_EQ(takenSymbols(seen[ticks[2]].blackTook, false), "\u2659");
    EXPECT_EQ(takenSymbols(kinds({{K::Pawn, 2}, {K::Knight, 1}, {K::Queen, 1}}), true), "\u265B\u265E\u265F\u265F");
}

TEST(GamePanelsLayout, TheBarSplitsAtWhitesShareFromWhitesEnd)
{
    const int width = 1280, height = 720;
    // The move card's band marks the lowest point the bar may reach.
    const WindowRect card = layoutCaption({CardKind::Move, {"1. e4"}}, width, height).band;
    for (const bool blackAtBottom : {false, true})
        for (const EvaluationShown& shown : {EvaluationShown{0.75, "+2.00", true}, EvaluationShown{0.2, "-3.10", false},
                                             EvaluationShown{1, "#2", true}, EvaluationShown{0, "#-1", false}}) {
            const EvaluationBarLayout layout = layoutEvaluationBar(shown, blackAtBottom, width, height, fixedPitch);
            const WindowRect& bar = layout.bar;
            EXPECT_LT(bar.x + bar.width, width / 40) << "along the left edge";
            EXPECT_GT(bar.height, (card.y) * 9 / 10) << "most of the height";
            EXPECT_LE(bar.y + bar.height, card.y) << "clear of the move's card";
            // White's part is the rounded share of the bar's height, and Black's takes the rest,
            // so the two always sum to the bar.
            EXPECT_EQ(layout.white.height, std::lround(shown.whiteShare * bar.height));
            EXPECT_EQ(layout.white.height + layout.black.height, bar.height);
            // White's part at the end nearer White's side of the board.
            const int whiteTop = blackAtBottom ? bar.y : bar.y + bar.height - layout.white.height;
            EXPECT_EQ(layout.white.y, whiteTop) << shown.label;
            EXPECT_EQ(layout.black.y, blackAtBottom ? bar.y + layout.white.height : bar.y) << shown.label;
            // The figure beside the winning end.
            ASSERT_EQ(layout.label.texts.size(), 1u);
            EXPECT_EQ(layout.label.texts[0].text, shown.label);
            const WindowRect& label = layout.label.rect;
            EXPECT_GE(label.x, bar.x + bar.width);
            // The label sits at the bottom when the leading side's end is at the bottom. For
            // example, White ahead and seen from White's side puts it at the bottom.
            const bool atBottom = shown.whiteAhead != blackAtBottom;
            if (atBottom)
                EXPECT_EQ(label.y + label.height, bar.y + bar.height) << shown.label;
            else
                EXPECT_EQ(label.y, bar.y) << shown.label;
        }
}

TEST(GamePanelsLayout, ThePanelHoldsBothSidesInTheTopRightCorner)
{
    PlayerLines lines;
    lines.clocks = lines.material = true;
    lines.white = {"Paul Morphy", "1:02:03", "+2 \u265E\u265F"};
    lines.black = {"Duke Karl of Brunswick and Count Isouard", "", ""};
    for (const auto& [width, height] : {std::pair{640, 360}, std::pair{1280, 720}})
        for (const bool blackAtBottom : {false, true}) {
            // The fourth argument offsets the panel downwards.
            const TextPanel panel = layoutPlayerPanel(lines, blackAtBottom, width, height, 0, fixedPitch);
            const WindowRect& r = panel.rect;
            EXPECT_GE(r.x, width / 2) << "in the right part";
            EXPECT_LE(r.x + r.width, width);
            EXPECT_LE(r.y + r.height, height / 6) << "a small corner, clear of the board";
            // White's name, clock and material on White's line; Black's empty clock and material left out.
            ASSERT_EQ(panel.texts.size(), 4u);
            // Texts run from the top line, so the side shown at the top comes first.
            const auto& whiteName = panel.texts[blackAtBottom ? 0 : 1];
            const auto& blackName = panel.texts[blackAtBottom ? 3 : 0];
            EXPECT_EQ(whiteName.text, "Paul Morphy");
            // The long name is cut short at the panel's size, not set smaller.
            EXPECT_TRUE(blackName.text.ends_with("\u2026")) << blackName.text;
            // Dropping the three-byte ellipsis leaves a prefix of the full name.
            EXPECT_EQ(lines.black.name.rfind(blackName.text.substr(0, blackName.text.size() - 3), 0), 0u);
            EXPECT_LE(fixedPitch(blackName.text, panel.textSize), blackName.width);
            // The cut name is within its width, and under fixedPitch one more byte would add half
            // the text size, so the slack stays below a whole size.
            EXPECT_GT(fixedPitch(blackName.text, panel.textSize) + panel.textSize, blackName.width);
            EXPECT_EQ(blackAtBottom, blackName.baselineY > whiteName.baselineY);
            for (const PanelText& text : panel.texts) {
                EXPECT_GE(text.x, r.x);
                EXPECT_LE(text.x + text.width, r.x + r.width) << text.text;
                EXPECT_GT(text.baselineY, r.y);
                EXPECT_LT(text.baselineY, r.y + r.height);
            }
            // The clock shows whole, after the name.
            const auto clock = std::find_if(panel.texts.begin(), panel.texts.end(),
                                            [](const PanelText& t) { return t.text == "1:02:03"; });
            ASSERT_NE(clock, panel.texts.end());
            EXPECT_GE(clock->width, fixedPitch("1:02:03", panel.textSize));
            EXPECT_GE(clock->x, blackName.x + blackName.width);
            // Below a panel of the tool's own in the same corner.
            const TextPanel lower = layoutPlayerPanel(lines, blackAtBottom, width, height, height / 5, fixedPitch);
            // The offset moves the panel down by exactly that amount and keeps the same texts.
            EXPECT_EQ(lower.rect.y, r.y + height / 5);
            EXPECT_EQ(lower.texts.size(), panel.texts.size());
        }
}

// A name of any length is cut measuring a few of its starts, not one for
// each character: a 60,000 character tag once made every frame take seconds.
TEST(GamePanelsLayout, AHugeNameIsCutMeasuringFewStartsAndAtCharacters)
{
    struct Case {
        const char* name;
        std::string character;  // UTF-8, repeated to make the name
    };
    const Case cases[] = {{"ascii", "W"}, {"two bytes", "\u00C9"}, {"three bytes", "\u265E"}};
    for (const Case& c : cases) {
        PlayerLines lines;
        lines.clocks = true;
        lines.white = {"", "3:00", ""};
        for (int i = 0; i < 5000; ++i)
            lines.white.name += c.character;
        lines.black = {"Anna", "2:59", ""};
        // Counts measure calls; a 5000-character name must take at most 40.
        int measured = 0;
        // Each character as wide, counted in characters rather than bytes.
        const MeasureText counting = [&](const std::string& text, int pixelSize) {
            ++measured;
            return static_cast<int>(decodeUtf8(text).size()) * pixelSize / 2;
        };
        const TextPanel panel = layoutPlayerPanel(lines, false, 1024, 768, 0, counting);
        EXPECT_LE(measured, 40) << c.name;
        const auto name = std::find_if(panel.texts.begin(), panel.texts.end(), [&](const PanelText& text) {
            return text.text.starts_with(c.character);
        });
        ASSERT_NE(name, panel.texts.end()) << c.name;
        // Three bytes are stripped, the length of the ellipsis in UTF-8.
        const std::string kept = name->text.substr(0, name->text.size() - 3);
        EXPECT_EQ(name->text.substr(kept.size()), "\u2026") << c.name;
        EXPECT_EQ(lines.white.name.substr(0, kept.size()), kept) << c.name;
        // The kept bytes must be a whole number of the repeated character, so the cut never splits
        // a character.
        EXPECT_EQ(kept.size() % c.character.size(), 0u) << c.name << ": cut inside a character";
        // As long as fits: one more character would not.
        EXPECT_LE(counting(name->text, panel.textSize), name->width) << c.name;
        EXPECT_GT(counting(kept + c.character + "\u2026", panel.textSize), name->width) << c.name;
    }
}

TEST(GamePanelsLayout, ThePanelShowsOnlyWhatIsAskedForAndTheGameCarries)
{
    const MotionGame timed = motionGame(GAMES, 1);
    const MotionGame plain = motionGame(GAMES, 3);
    HeadlessReplay replay(timed.script);
    GamePanels panels;
    // Neither clocks nor material asked for: no lines at all.
    EXPECT_FALSE(playerLinesAt(panels, timed.timeline, timed.record, replay.scene, 0));
    panels.clocks = true;
    // Clocks asked for on a game that carries none also gives no lines.
    EXPECT_FALSE(playerLinesAt(panels, plain.timeline, plain.record, replay.scene, 0));
    const std::optional<PlayerLines> clocks =
        playerLinesAt(panels, timed.timeline, timed.record, replay.scene, restingTick(timed.timeline, 1));
    ASSERT_TRUE(clocks);
    EXPECT_TRUE(clocks->clocks);
    EXPECT_FALSE(clocks->material);
    EXPECT_EQ(clocks->white.name, "Anna");
    EXPECT_EQ(clocks->white.clock, "3:12");
    EXPECT_EQ(clocks->black.clock, "1:02:03");
    EXPECT_EQ(clocks->white.material, "");
    panels.material = true;
    // With material asked for as well, the clockless game gets lines, but they show material only.
    const std::optional<PlayerLines> material = playerLinesAt(panels, plain.timeline, plain.record, replay.scene, 0);
    ASSERT_TRUE(material);
    EXPECT_FALSE(material->clocks);
    EXPECT_TRUE(material->material);
}
