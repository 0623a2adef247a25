/*
 * Checks the score helpers of the engine tools. One turns a UCI score, given for the side to move,
 * into White's view. Others give the winning chance a score means for either side, the judgement
 * that a drop in that chance earns, and the text form used in PGN comments together with its
 * strict parser. The last test covers the evaluations read from a game's own annotations. Each
 * test runs a table of cases through one function, so a new edge case is one more row.
 */
#include "tools/engine/evaluation.h"

#include "chess/game_conversion.h"
#include "chess/pgn_reader.h"

#include <gtest/gtest.h>

using namespace tovarune::engine;
using tovarune::chess::Color;

TEST(EvaluationTest, UciScoresTurnToWhitesSide)
{
    // Scores arrive as (mate, value). A Black-to-move score changes sign, so cp 35 for Black is
    // -35 for White and Black's mate -2 is White's mate 2.
    EXPECT_EQ(fromSideToMove(false, 35, Color::White), (Evaluation{false, 35}));
    EXPECT_EQ(fromSideToMove(false, 35, Color::Black), (Evaluation{false, -35}));
    EXPECT_EQ(fromSideToMove(true, 3, Color::Black), (Evaluation{true, -3}));
    EXPECT_EQ(fromSideToMove(true, -2, Color::Black), (Evaluation{true, 2}));
    // Mated already: the side to move has lost.
    EXPECT_EQ(fromSideToMove(true, 0, Color::White), (Evaluation{true, -1}));
}

TEST(EvaluationTest, WinningChancesFollowTheLogisticCurveAndMates)
{
    struct Case {
        Evaluation evaluation;
        Color side;
        double chance;
    };
    // A mate gives 100 or 0 whatever its length, depending on whose mate it is. 1000 and 5000
    // centipawns give the same 97.55, so scores beyond some size add nothing, and -5000 for Black
    // mirrors 5000 for White. The chance is for the side named, so one score's chances for White
    // and Black add to 100, as 59.10 and 40.90 do.
    const Case cases[] = {
        {{false, 0}, Color::White, 50.0},        {{false, 0}, Color::Black, 50.0},
        {{false, 100}, Color::White, 59.10},     {{false, 100}, Color::Black, 40.90},
        {{false, -300}, Color::White, 24.89},    {{false, 1000}, Color::White, 97.55},
        {{false, 5000}, Color::White, 97.55},    {{false, -5000}, Color::Black, 97.55},
        {{true, 4}, Color::White, 100.0},        {{true, 4}, Color::Black, 0.0},
        {{true, -1}, Color::Black, 100.0},       {{true, -1}, Color::White, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(winChance(c.evaluation, c.side), c.chance, 0.01)
            << c.evaluation.value << (c.evaluation.mate ? " mate" : " cp");
}

TEST(EvaluationTest, JudgementsAtTenTwentyAndThirtyPoints)
{
    // Each threshold is inclusive: a drop of exactly 10, 20 or 30 already takes the worse
    // judgement, and any negative drop, a gain, is Good.
    const std::pair<double, Judgement> cases[] = {
        {-40, Judgement::Good},       {0, Judgement::Good},     {9.99, Judgement::Good},
        {10, Judgement::Inaccuracy},  {19.9, Judgement::Inaccuracy}, {20, Judgement::Mistake},
        {29.9, Judgement::Mistake},   {30, Judgement::Blunder}, {100, Judgement::Blunder},
    };
    for (const auto& [drop, judgement] : cases)
        EXPECT_EQ(judgementOf(drop), judgement) << drop;
}

TEST(EvaluationTest, EvalTextAsPgnCommentsWriteIt)
{
    const std::pair<Evaluation, const char*> cases[] = {
        {{false, 35}, "0.35"},  {{false, -120}, "-1.20"}, {{false, 0}, "0.00"}, {{false, -5}, "-0.05"},
        {{false, 1234}, "12.34"}, {{true, 3}, "#3"},      {{true, -3}, "#-3"},
    };
    // Every row is checked both ways, so writer and parser must agree on one text: two decimals of
    // pawns for centipawns, '#' and a signed count for mates.
    for (const auto& [evaluation, text] : cases) {
        EXPECT_EQ(evalText(evaluation), text);
        EXPECT_EQ(parseEvalText(text), evaluation) << text;
    }
    // The parser also takes fewer decimals than the writer gives, or none.
    EXPECT_EQ(parseEvalText("1.5"), (Evaluation{false, 150}));
    EXPECT_EQ(parseEvalText("-2"), (Evaluation{false, -200}));
    // Refused: a mate with no count, a zero count or a plus sign; a trailing or leading dot; three
    // decimals; a doubled sign; exponents and hex; any surrounding space; and a value too large.
    for (const char* bad : {"", "#", "#0", "#+2", "1.", ".5", "1.234", "--1", "1e3", "0x10", " 1.0", "#3 ", "9999999"})
        EXPECT_FALSE(parseEvalText(bad)) << bad;
}

TEST(EvaluationTest, AGamesOwnEvaluationsStandForTheirPositions)
{
    namespace chess = tovarune::chess;
    // Five moves give six entries, the first for the start. An annotation counts for the position
    // after the move it follows: 0.35 after e4, #-3 after Nf3. The -1.234 becomes -123 even though
    // parseEvalText refuses three decimals, and the #0 after Bb5 yields no evaluation.
    const std::vector<chess::PgnGame> games = chess::readPgn(
        "1. e4 {[%eval 0.35]} e5 2. Nf3 {[%eval #-3]} Nc6 {[%eval -1.234]} 3. Bb5 {[%eval #0]} *");
    const chess::Conversion conversion = chess::convertGame(games.at(0), 1);
    ASSERT_TRUE(conversion.game) << conversion.error;
    const std::vector<std::optional<Evaluation>> given = evaluationsGiven(conversion.game->moves);
    const std::vector<std::optional<Evaluation>> expected = {
        std::nullopt, Evaluation{false, 35}, std::nullopt, Evaluation{true, -3}, Evaluation{false, -123},
        std::nullopt};
    EXPECT_EQ(given, expected);
    // A pawn value far out of range is held at 1000000 centipawns.
    EXPECT_EQ(fromAnnotation({chess::Evaluation::Kind::Pawns, 1e300, 0}), (Evaluation{false, 1000000}));
}
