/*
 * Tests buildTimeline, which replays a move script and records for each script entry the ticks it
 * is read, stops and ends any capture, grouped into chess moves, along with the display helpers
 * built on it: move, result and title cards and the last-move and check highlights. Most checks
 * hold the timeline against a separate HeadlessReplay stepped with advanceReplay or playToEnd,
 * comparing the pieces' moving, inPlay and vanishing state at the ticks the timeline reports.
 * sampleGame loads the first game of data/sample.pgn; the set-up test starts from a FEN, whose
 * set-up entries come before the first move.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tools/presentation/game_display.h"
#include "tools/presentation/game_timeline.h"
#include "replay/headless_replay.h"
#include "replay/replay_run.h"
#include "chess/game_conversion.h"
#include "chess/move_script.h"
#include "tools/game/game_record_of.h"

namespace {

namespace chess = tovarune::chess;

// Script and record from one conversion, so their moves line up by index.
struct SampleGame {
    std::string script;
    GameRecord record;
};

SampleGame sampleGame()
{
    // TOVARUNE_SOURCE_DIR is joined to the path by string-literal concatenation.
    std::ifstream file(TOVARUNE_SOURCE_DIR "/data/sample.pgn");
    std::stringstream text;
    text << file.rdbuf();
    const std::vector<chess::PgnGame> games = chess::readPgn(text.str());
    const chess::Conversion conversion = chess::convertGame(games.at(0), 1);
    return {chess::formatScript(conversion.game->script), gameRecordOf(games[0], *conversion.game)};
}

// 5,184,000 ticks; the sample game is asserted to finish well within it.
constexpr int64_t DAY_AT_60 = 24 * 60 * 60 * 60;

}  // namespace

TEST(GameTimeline, GroupsTheSampleGamesEntriesIntoItsMoves)
{
    const SampleGame game = sampleGame();
    // Grouping must be the same at both rates; only tick values differ.
    for (float rate : {30.0f, 60.0f}) {
        const GameTimeline timeline = buildTimeline(game.script, rate, &game.record, DAY_AT_60);
        ASSERT_TRUE(timeline.finished);
        // 34 entries over 33 moves: the one castling move carries two entries, king then rook.
        EXPECT_EQ(timeline.entries.size(), 34u) << rate;
        ASSERT_EQ(timeline.moves.size(), 33u) << rate;

        // 12. O-O-O: the king's entry, then the rook's, in one move.
        const TimelineMove& castling = timeline.moves[22];
        // Index 22 is White's 12th move, since 11 full moves take indices 0 to 21.
        EXPECT_EQ(moveCaption(castling.move), "12. O-O-O");
        EXPECT_EQ(castling.move.entries, 2);
        EXPECT_EQ(timeline.moves[23].firstEntry, castling.firstEntry + 2);
        // The king stops before the rook's entry is read, so the two run one after the other.
        EXPECT_LT(timeline.entries[castling.firstEntry].stopTick,
                  timeline.entries[castling.firstEntry + 1].readTick);
        EXPECT_EQ(moveCaption(timeline.moves.back().move), "17. Rd8#");
        // 33 moves end with White's 17th at index 32, so index 31 is Black's 16th.
        EXPECT_EQ(moveCaption(timeline.moves[31].move), "16... Nxb8");

        // The total is what stepping the same replay to its end gives.
        HeadlessReplay replay(game.script);
        EXPECT_EQ(timeline.lengthTicks, playToEnd(replay.scene, rate, DAY_AT_60)) << rate;

        // Each move spans [startTick, endTick), and moveAtTick maps both ends back to it.
        for (std::size_t i = 0; i < timeline.moves.size(); ++i) {
            const TimelineMove& move = timeline.moves[i];
            EXPECT_LT(move.startTick, move.endTick) << i;
            EXPECT_EQ(moveAtTick(timeline, move.startTick), std::optional<std::size_t>(i));
            EXPECT_EQ(moveAtTick(timeline, move.endTick - 1), std::optional<std::size_t>(i));
        }
        EXPECT_EQ(moveAtTick(timeline, timeline.moves[0].startTick - 1), std::nullopt);
        EXPECT_EQ(timeline.moves.back().endTick, timeline.lengthTicks);
    }
}

// Each entry's ticks as the replay's own state shows them: read, under way,
// arrived; a capture ends when the taken piece leaves play.
TEST(GameTimeline, EntryTicksMatchThePiecesOwnState)
{
    // No record is given, so a move's text is the script entry itself and numbering follows the
    // alternation: entry 1 is Black's reply in move 1.
    const std::string script = "e2 e4\nd7 d5\ne4 d5\n";
    const GameTimeline timeline = buildTimeline(script, 60, nullptr, DAY_AT_60);
    ASSERT_EQ(timeline.entries.size(), 3u);
    ASSERT_EQ(timeline.moves.size(), 3u);
    EXPECT_EQ(timeline.moves[2].move.san, "e4 d5");
    EXPECT_EQ(timeline.moves[1].move.number, 1);
    EXPECT_FALSE(timeline.moves[1].move.white);

    HeadlessReplay replay(script);
    // These list positions are taken as the e-pawn and the d-pawn; the test relies on the scene's
    // piece order.
    Piece* whiteEPawn = *std::next(replay.scene.whitePieces.begin(), 4);
    Piece* blackDPawn = *std::next(replay.scene.blackPieces.begin(), 3);
    const EntryTiming& first = timeline.entries[0];
    // advanceReplay steps are cumulative: the pawn starts moving exactly at readTick and stops
    // exactly at stopTick.
    advanceReplay(replay.scene, 60, first.readTick - 1);
    EXPECT_FALSE(whiteEPawn->moving);
    advanceReplay(replay.scene, 60, 1);
    EXPECT_TRUE(whiteEPawn->moving);
    advanceReplay(replay.scene, 60, first.stopTick - first.readTick - 1);
    EXPECT_TRUE(whiteEPawn->moving);
    advanceReplay(replay.scene, 60, 1);
    EXPECT_FALSE(whiteEPawn->moving);
    // With no capture, captureEndTick equals stopTick.
    EXPECT_EQ(first.captureEndTick, first.stopTick);

    // A pawn taken diagonally is off the board before its taker arrives.
    const EntryTiming& capture = timeline.entries[2];
    EXPECT_LT(capture.captureEndTick, capture.stopTick);
    // The replay stands at first.stopTick, so this step brings it to captureEndTick - 1, replaying
    // d7-d5 on the way.
    advanceReplay(replay.scene, 60, capture.captureEndTick - 1 - first.stopTick);
    EXPECT_TRUE(blackDPawn->inPlay);
    advanceReplay(replay.scene, 60, 1);
    EXPECT_FALSE(blackDPawn->inPlay);
}

// A piece taken from the next square still shrinks when its taker arrives,
// and the replay lasts until it is gone.
TEST(GameTimeline, ACaptureThatOutlastsTheMoveEndsTheReplay)
{
    // A single entry into an occupied square; the taken piece outlasts the mover, so the total and
    // the move's end reach at least captureEndTick.
    const GameTimeline timeline = buildTimeline("e1 e2\n", 60, nullptr, DAY_AT_60);
    ASSERT_EQ(timeline.entries.size(), 1u);
    const EntryTiming& capture = timeline.entries[0];
    EXPECT_GT(capture.captureEndTick, capture.stopTick);
    EXPECT_GE(timeline.lengthTicks, capture.captureEndTick);
    EXPECT_EQ(timeline.moves[0].endTick, timeline.lengthTicks);
}

TEST(GameTimeline, AReplayPastTheLimitIsNotFinished)
{
    // A 100-tick limit cuts the replay: the length is clamped to it and the started move still
    // counts.
    const GameTimeline timeline = buildTimeline("e2 e4\n", 60, nullptr, 100);
    EXPECT_FALSE(timeline.finished);
    EXPECT_EQ(timeline.lengthTicks, 100);
    EXPECT_EQ(timeline.moves.size(), 1u);
}

TEST(GameDisplay, CardsFollowTheGameFromTitleToResult)
{
    const SampleGame game = sampleGame();
    const GameTimeline timeline = buildTimeline(game.script, 30, &game.record, DAY_AT_60);
    EXPECT_EQ(titleCard(game.record).lines,
              (std::vector<std::string>{"Paul Morphy \u2013 Duke Karl of Brunswick and Count Isouard", "Paris",
                                        "1858"}));
    // Tick 0 is before the first move, so no card is shown.
    EXPECT_EQ(cardAtTick(timeline, &game.record, 0), Card{});
    const TimelineMove& mate = timeline.moves.back();
    EXPECT_EQ(cardAtTick(timeline, &game.record, mate.startTick), (Card{CardKind::Move, {"17. Rd8#"}}));
    // The tick before the mate starts still captions the previous move; the result card appears
    // only at lengthTicks.
    EXPECT_EQ(cardAtTick(timeline, &game.record, mate.startTick - 1), (Card{CardKind::Move, {"16... Nxb8"}}));
    EXPECT_EQ(cardAtTick(timeline, &game.record, timeline.lengthTicks - 1), (Card{CardKind::Move, {"17. Rd8#"}}));
    EXPECT_EQ(cardAtTick(timeline, &game.record, timeline.lengthTicks),
              (Card{CardKind::Result, {"1-0 \u00b7 checkmate"}}));
    // A bare script has no result to show.
    EXPECT_EQ(cardAtTick(timeline, nullptr, timeline.lengthTicks), (Card{CardKind::Move, {"17. Rd8#"}}));

    EXPECT_EQ(highlightsAtTick(timeline, 0), SquareHighlights{});
    const SquareHighlights last = highlightsAtTick(timeline, arrivalTick(timeline, mate));
    // Rd8# goes from {3,0} to {3,7}, giving the king on {4,7} check.
    EXPECT_EQ(last.lastMove, (std::vector<BoardSquare>{{3, 0}, {3, 7}}));
    EXPECT_EQ(last.checkedKing, (BoardSquare{4, 7}));
}

// A check is marked once the checking piece stands on its square: not while
// it travels, from its arrival until the next move starts.
TEST(GameDisplay, TheCheckIsMarkedFromTheCheckingPiecesArrival)
{
    const SampleGame game = sampleGame();
    const GameTimeline timeline = buildTimeline(game.script, 60, &game.record, DAY_AT_60);
    HeadlessReplay replay(game.script);
    int checks = 0;
    // The separate replay advances one tick per pass, so its scene always matches tick.
    for (int64_t tick = 0; tick <= timeline.lengthTicks; ++tick) {
        const std::optional<std::size_t> index = moveAtTick(timeline, tick);
        if (index && timeline.moves[*index].move.checkedKing) {
            const TimelineMove& move = timeline.moves[*index];
            // The move's last entry names the piece whose arrival gives the check.
            const EntryTiming& last = timeline.entries[move.firstEntry + static_cast<std::size_t>(move.move.entries) - 1];
            const bool travelling = pieceNumbered(replay.scene, last.piece)->moving;
            // Counting start ticks counts check moves once each: four in the sample game.
            checks += tick == move.startTick;
            EXPECT_EQ(highlightsAtTick(timeline, tick).checkedKing,
                      travelling ? std::nullopt : move.move.checkedKing)
                << moveCaption(move.move) << " tick " << tick;
            // arrivalTick is the first tick the piece no longer moves.
            EXPECT_EQ(travelling, tick < arrivalTick(timeline, move)) << tick;
        }
        advanceReplay(replay.scene, 60, 1);
    }
    EXPECT_EQ(checks, 4);
}

TEST(GameDisplay, ResultAndTitleCardsSayOnlyWhatIsKnown)
{
    struct Case {
        const char* result;
        const char* ending;
        std::vector<std::string> lines;
    };
    // "1/2-1/2" is written with halves, an unfinished "*" with no ending gives no card, and an
    // empty result shows the ending alone.
    const Case cases[] = {
        {"1-0", "checkmate", {"1-0 \u00b7 checkmate"}},
        {"0-1", "", {"0-1"}},
        {"1/2-1/2", "stalemate", {"\u00bd-\u00bd \u00b7 stalemate"}},
        {"*", "", {}},
        {"", "checkmate", {"checkmate"}},
    };
    for (const Case& c : cases) {
        GameRecord record;
        record.result = c.result;
        record.ending = c.ending;
        EXPECT_EQ(resultCard(record).lines, c.lines) << c.result;
        EXPECT_EQ(resultCard(record).kind, c.lines.empty() ? CardKind::None : CardKind::Result);
    }
    GameRecord unnamed;
    unnamed.black = "Anderssen";
    // A missing name shows as "?"; a record with neither name gives an empty card.
    EXPECT_EQ(titleCard(unnamed).lines, std::vector<std::string>{"? \u2013 Anderssen"});
    EXPECT_EQ(titleCard(GameRecord{}), Card{});

    // A clip's title card says which moves it shows, names or none.
    EXPECT_EQ(clipTitleCard(unnamed, 10, 12),
              (Card{CardKind::Title, {"? \u2013 Anderssen", "moves 10\u201312"}}));
    EXPECT_EQ(clipTitleCard(GameRecord{}, 7, 7), (Card{CardKind::Title, {"move 7"}}));
}

namespace {

// Two kings and a pawn each, White about to take en passant: many set-up
// entries, with captures, before the game's three.
bool anyPieceActive(const Scene& scene)
{
    // Only pieces still in play count as moving or shrinking.
    for (const std::list<Piece*>* pieces : {&scene.whitePieces, &scene.blackPieces})
        for (const Piece* piece : *pieces)
            if (piece->inPlay && (piece->moving || piece->vanishing))
                return true;
    return false;
}

// The d6 field makes exd6 en passant; the three moves carry four entries, and exd6 takes two,
// since the next move starts two entries later.
constexpr const char* SET_UP_GAME = "[FEN \"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 30\"]\n30. exd6 Kd7 31. Kd2 *";

}  // namespace

TEST(GameTimeline, SetUpEntriesComeBeforeTheFirstMove)
{
    const std::vector<chess::PgnGame> games = chess::readPgn(SET_UP_GAME);
    const chess::Conversion conversion = chess::convertGame(games.at(0), 1);
    ASSERT_TRUE(conversion.game) << conversion.error;
    const GameRecord record = gameRecordOf(games[0], *conversion.game);
    const std::string script = chess::formatScript(conversion.game->script);
    // setupEntries counts the script's leading entries that only arrange the position.
    ASSERT_GT(record.setupEntries, 0u);

    for (float rate : {30.0f, 60.0f}) {
        const GameTimeline timeline = buildTimeline(script, rate, &record, DAY_AT_60);
        ASSERT_TRUE(timeline.finished);
        ASSERT_EQ(timeline.entries.size(), record.setupEntries + 4);
        ASSERT_EQ(timeline.moves.size(), 3u);
        EXPECT_EQ(moveCaption(timeline.moves[0].move), "30. exd6");
        EXPECT_EQ(timeline.moves[0].firstEntry, record.setupEntries);
        // The first move starts when its first entry is read, right after the set-up entries.
        EXPECT_EQ(timeline.moves[0].startTick, timeline.entries[record.setupEntries].readTick);
        EXPECT_EQ(timeline.moves[1].firstEntry, record.setupEntries + 2);
        EXPECT_EQ(moveCaption(timeline.moves[2].move), "31. Kd2");

        // The set-up alone, replayed: a piece still moves or shrinks on the
        // tick before, none from then on.
        std::string setupScript;
        // Replaying the set-up entries alone shows setupEndTick is the first tick with no piece
        // active.
        for (std::size_t i = 0; i < record.setupEntries; ++i)
            setupScript += chess::formatEntry(conversion.game->script[i]) + "\n";
        HeadlessReplay setUp(setupScript);
        advanceReplay(setUp.scene, rate, timeline.setupEndTick - 1);
        EXPECT_TRUE(anyPieceActive(setUp.scene)) << rate;
        advanceReplay(setUp.scene, rate, 1);
        EXPECT_FALSE(anyPieceActive(setUp.scene)) << rate;
        for (std::size_t i = 0; i < record.setupEntries; ++i) {
            EXPECT_LE(timeline.entries[i].stopTick, timeline.setupEndTick);
            EXPECT_LE(timeline.entries[i].captureEndTick, timeline.setupEndTick);
        }
        EXPECT_GT(timeline.setupEndTick, timeline.entries[record.setupEntries - 1].readTick);
    }
}

TEST(GameTimeline, WithoutASetUpItEndsAtTickZero)
{
    const SampleGame game = sampleGame();
    // The sample game starts from the usual position, so there is no set-up with or without a
    // record.
    EXPECT_EQ(buildTimeline(game.script, 60, &game.record, DAY_AT_60).setupEndTick, 0);
    EXPECT_EQ(buildTimeline(game.script, 60, nullptr, DAY_AT_60).setupEndTick, 0);
}
