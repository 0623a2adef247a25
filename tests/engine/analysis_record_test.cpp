/*
 * Checks the path from an engine's analysis text to a GameRecord. parseAnalysisText reads one line
 * per position (the start, then after each move), each an evaluation and the best move there in
 * coordinates, and checks it against the game's start and moves. addAnalysis then fills the
 * record's start evaluation, each move's evaluation, mark and better-move arrow, keeping what the
 * game already states. filled runs the whole path, and the shown helpers print evaluations and
 * arrows so cases compare as text. Other cases check that a known start evaluation stays, that
 * damaged or mismatched input leaves the record untouched, and that analysisText writes back the
 * text it read.
 */
#include "chess/game_conversion.h"
#include "chess/pgn_reader.h"
#include "tools/game/game_record_of.h"
#include "tools/game/analysis_record.h"
#include "tools/engine/analysis_text.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace tovarune;
using namespace tovarune::engine;

namespace {

struct Filled {
    GameRecord record;
    chess::ConvertedGame converted;
};

// The game of `pgn` with the analysis the text gives ("0.30 d2d4" a line,
// the start first) added to its record.
Filled filled(const std::string& pgn, const std::string& analysisLines)
{
    const chess::PgnGame game = chess::readPgn(pgn).at(0);
    // converted is set first because gameRecordOf and the parse both read result.converted.
    Filled result{{}, *chess::convertGame(game, 1).game};
    result.record = gameRecordOf(game, result.converted);
    const std::optional<GameAnalysis> analysis =
        parseAnalysisText(analysisLines, result.converted.start, result.converted.moves);
    // EXPECT rather than ASSERT, since the function returns a value. On failure the record goes
    // back without analysis, and the comparisons that follow fail too.
    EXPECT_TRUE(analysis) << analysisLines;
    if (analysis)
        addAnalysis(result.record, *analysis);
    return result;
}

std::string shown(const std::optional<MoveEvaluation>& evaluation)
{
    if (!evaluation)
        return "none";
    // mateIn keeps its sign, so "#-1" appears. Pawns print with two decimals, 9 as "9.00".
    if (evaluation->mate)
        return "#" + std::to_string(evaluation->mateIn);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", evaluation->pawns);
    return text;
}

std::string shown(const std::optional<ArrowMark>& arrow)
{
    if (!arrow)
        return "none";
    // File 0 to 7 maps to 'a' to 'h' and rank to '1' to '8', so {1, 7} prints b8.
    const auto name = [](BoardSquare square) {
        return std::string{static_cast<char>('a' + square.file), static_cast<char>('1' + square.rank)};
    };
    return name(arrow->from) + name(arrow->to) + (arrow->color == MarkColor::Blue ? " blue" : " not blue");
}

// captions, evaluations and better are parallel, one entry per move in game order.
struct FillCase {
    const char* name;
    std::string pgn;
    std::string analysis;
    std::string start;                     // the start's evaluation as shown
    std::vector<std::string> captions;     // each move's
    std::vector<std::string> evaluations;  // each move's
    std::vector<std::string> better;       // each move's better move
};

const std::string QUEEN_HUNG = "1. e4 e5 2. Nf3 Qh4 3. Nxh4 *";
// Black's queen goes where the knight takes it; the engine wanted Nc6.
const std::string QUEEN_HUNG_ANALYSIS = "0.20 e2e4\n0.30 e7e5\n0.25 g1f3\n0.20 b8c6\n9.00 f3h4\n9.10 b8c6\n";

}  // namespace

TEST(AnalysisRecordTest, FillsWhatTheGameLeavesOpen)
{
    const FillCase cases[] = {
        {"a blunder marked, its better move shown", QUEEN_HUNG, QUEEN_HUNG_ANALYSIS, "0.20",
         {"1. e4", "1... e5", "2. Nf3", "2... Qh4??", "3. Nxh4"},
         {"0.30", "0.25", "0.20", "9.00", "9.10"},
         {"none", "none", "none", "b8c6 blue", "none"}},
        {"the game's own evaluation and a good mark stand",
         "1. e4 {[%eval 5.5]} e5 2. Nf3 Qh4! 3. Nxh4 *", QUEEN_HUNG_ANALYSIS, "0.20",
         {"1. e4", "1... e5", "2. Nf3", "2... Qh4!", "3. Nxh4"},
         {"5.50", "0.25", "0.20", "9.00", "9.10"},
         {"none", "none", "none", "none", "none"}},
        {"a dubious mark stands and shows no better move", "1. e4 e5 2. Nf3 Qh4?! 3. Nxh4 *",
         QUEEN_HUNG_ANALYSIS, "0.20",
         {"1. e4", "1... e5", "2. Nf3", "2... Qh4?!", "3. Nxh4"},
         {"0.30", "0.25", "0.20", "9.00", "9.10"},
         {"none", "none", "none", "none", "none"}},
        {"the annotator's own mistake mark stands, with the better move", "1. e4 e5 2. Nf3 Qh4? $14 3. Nxh4 *",
         QUEEN_HUNG_ANALYSIS, "0.20",
         {"1. e4", "1... e5", "2. Nf3", "2... Qh4? \u2a72", "3. Nxh4"},
         {"0.30", "0.25", "0.20", "9.00", "9.10"},
         {"none", "none", "none", "b8c6 blue", "none"}},
        {"another glyph is no move mark", "1. e4 e5 2. Nf3 Qh4 $14 3. Nxh4 *", QUEEN_HUNG_ANALYSIS, "0.20",
         {"1. e4", "1... e5", "2. Nf3", "2... Qh4?? \u2a72", "3. Nxh4"},
         {"0.30", "0.25", "0.20", "9.00", "9.10"},
         {"none", "none", "none", "b8c6 blue", "none"}},
        {"an inaccuracy has no better move; a mistake has one", "1. e4 e5 2. Nf3 Nc6 *",
         "0.00 d2d4\n-1.50 c7c5\n1.00 g1f3\n1.00 b8c6\n1.00 f1b5\n", "0.00",
         {"1. e4?!", "1... e5?", "2. Nf3", "2... Nc6"},
         {"-1.50", "1.00", "1.00", "1.00"},
         {"none", "c7c5 blue", "none", "none"}},
        {"the engine's own move is neither marked nor shown a better move, whatever the next search says",
         "1. e4 e5 *", "0.00 e2e4\n-2.50 e7e5\n-2.50 g1f3\n", "0.00",
         {"1. e4", "1... e5"},
         {"-2.50", "-2.50"},
         {"none", "none"}},
        {"mates, and none after a checkmate on the board", "1. f3 e5 2. g4 Qh4# 0-1",
         "0.00 e2e4\n-0.50 e7e5\n-0.60 b1c3\n#-1 d8h4\n- -\n", "0.00",
         {"1. f3", "1... e5", "2. g4??", "2... Qh4#"},
         {"-0.50", "-0.60", "#-1", "none"},
         {"none", "none", "b1c3 blue", "none"}},
        {"a set-up game keeps its numbers",
         "[FEN \"rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2\"]\n[SetUp \"1\"]\n\n"
         "2... Qh4 3. Nxh4 *",
         "-0.30 b8c6\n9.00 f3h4\n9.10 b8c6\n", "-0.30",
         {"2... Qh4??", "3. Nxh4"},
         {"9.00", "9.10"},
         {"b8c6 blue", "none"}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Filled game = filled(c.pgn, c.analysis);
        EXPECT_EQ(shown(game.record.startEvaluation), c.start);
        ASSERT_EQ(game.record.moves.size(), c.captions.size());
        for (std::size_t k = 0; k < c.captions.size(); ++k) {
            const GameMove& move = game.record.moves[k];
            EXPECT_EQ(moveCaption(move), c.captions[k]) << "move " << k;
            EXPECT_EQ(shown(move.evaluation), c.evaluations[k]) << "move " << k;
            EXPECT_EQ(shown(move.better), c.better[k]) << "move " << k;
        }
    }
}

// The start's evaluation a record already has stands.
TEST(AnalysisRecordTest, AKnownStartEvaluationStands)
{
    const chess::PgnGame game = chess::readPgn("1. e4 e5 *").at(0);
    const chess::ConvertedGame converted = *chess::convertGame(game, 1).game;
    GameRecord record = gameRecordOf(game, converted);
    // The fields are given in the order mate, pawns, mateIn. The 0.75 must survive over the text's
    // 0.10, while moves[1] still gets 0.30 from the third line.
    record.startEvaluation = MoveEvaluation{false, 0.75, 0};
    const std::optional<GameAnalysis> analysis =
        parseAnalysisText("0.10 e2e4\n0.20 e7e5\n0.30 g1f3\n", converted.start, converted.moves);
    ASSERT_TRUE(analysis);
    addAnalysis(record, *analysis);
    EXPECT_EQ(shown(record.startEvaluation), "0.75");
    EXPECT_EQ(shown(record.moves[1].evaluation), "0.30");
}

// An analysis of another game, or a damaged text, changes nothing.
TEST(AnalysisRecordTest, AnAnalysisOfAnotherGameIsRefused)
{
    const chess::PgnGame game = chess::readPgn(QUEEN_HUNG).at(0);
    const chess::ConvertedGame converted = *chess::convertGame(game, 1).game;
    // Each damaged text must be refused; the empty text too.
    const std::string damaged[] = {
        "0.20 e2e4\n0.30 e7e5\n",                              // too few positions
        QUEEN_HUNG_ANALYSIS + "9.10 b8c6\n",                   // too many
        "0.20 e2e4\n0.30 e7e5\n0.25 g1f3\n0.20 e2e4\n9.00 f3h4\n9.10 b8c6\n",  // not a legal move there
        "0.20 e2e4\n0.30 e7e5\n0.25 g1f3\n0.20 b8c6\nlots f3h4\n9.10 b8c6\n",  // not an evaluation
        "0.20 e2e4\n0.30 e7e5\n0.25 g1f3\n0.20b8c6\n9.00 f3h4\n9.10 b8c6\n",   // no space
        "",
    };
    for (const std::string& text : damaged)
        EXPECT_FALSE(parseAnalysisText(text, converted.start, converted.moves)) << text;

    const std::optional<GameAnalysis> analysis = parseAnalysisText(QUEEN_HUNG_ANALYSIS, converted.start, converted.moves);
    ASSERT_TRUE(analysis);
    GameRecord record = gameRecordOf(game, converted);
    // Dropping the last move leaves the record one move short of the analysis, so addAnalysis must
    // change nothing: marks, evaluations and better moves stay as they were.
    record.moves.pop_back();
    const GameRecord before = record;
    addAnalysis(record, *analysis);
    EXPECT_FALSE(record.startEvaluation);
    for (std::size_t k = 0; k < record.moves.size(); ++k) {
        EXPECT_EQ(record.moves[k].nags, before.moves[k].nags);
        EXPECT_FALSE(record.moves[k].evaluation);
        EXPECT_FALSE(record.moves[k].better);
    }
}

// What a recorder hands its parts reads back as the same analysis.
TEST(AnalysisRecordTest, TheTextReadsBackAsTheSameAnalysis)
{
    const chess::PgnGame game = chess::readPgn("1. f3 e5 2. g4 Qh4# 0-1").at(0);
    const chess::ConvertedGame converted = *chess::convertGame(game, 1).game;
    const std::string text = "0.00 e2e4\n-0.50 e7e5\n-0.60 b1c3\n#-1 d8h4\n- -\n";
    const std::optional<GameAnalysis> analysis = parseAnalysisText(text, converted.start, converted.moves);
    ASSERT_TRUE(analysis);
    // Writing the parsed analysis reproduces the text exactly. The parse also supplies the
    // judgement and SAN: 2. g4 is a blunder with Nc3 better, and Qh4# is the best move in the
    // position before it.
    EXPECT_EQ(analysisText(*analysis), text);
    ASSERT_EQ(analysis->moves.size(), 4u);
    EXPECT_EQ(analysis->moves[2].judgement, Judgement::Blunder);
    EXPECT_EQ(analysis->moves[2].betterSan, "Nc3");
    EXPECT_EQ(analysis->positions[3].bestSan, "Qh4#");
}
