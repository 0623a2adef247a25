/*
 * Checks that commented moves get a mark in the move list and that the comments switch parses. The
 * helper builds a timeline with one move for each given comment, cycling through six opening
 * moves. The first test lays out the player's panel for that timeline twice, with marks on and
 * then off. It keeps only the texts that start like a move and compares them with the move names,
 * with or without the mark. The second test parses command lines for the switch's default, its
 * "--no-" form, and a later switch overriding an earlier one.
 */
#include <gtest/gtest.h>

#include "tools/play/move_list.h"
#include "tools/play/play_options.h"

namespace {

const std::string MARK = " \xE2\x80\xA6";

// Index i becomes move number i/2+1, and even indices are White's, so six comments make three full
// moves. Each entry's last two values are i*10 and (i+1)*10: index 3 gets 30 and 40.
GameTimeline movesWithComments(const std::vector<std::string>& comments)
{
    GameTimeline timeline;
    const char* sans[] = {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6"};
    for (std::size_t i = 0; i < comments.size(); ++i) {
        GameMove move;
        move.san = sans[i % 6];
        move.number = static_cast<int>(i / 2) + 1;
        move.white = i % 2 == 0;
        move.comment = comments[i];
        timeline.moves.push_back({move, i, static_cast<int64_t>(i) * 10, static_cast<int64_t>(i + 1) * 10});
    }
    return timeline;
}

}  // namespace

// Commented moves carry a mark after their text in the list; moves without
// a comment, or with nothing in it to show, do not; without comments shown
// none does.
TEST(MoveListComments, CommentedMovesAreMarked)
{
    const GameTimeline timeline = movesWithComments({"Best by test", "", "\x01\x02 ", "A classic", "x", ""});
    const std::vector<MoveListRow> rows = moveListRows(timeline);
    const PlayerPanelLayout layout = playerPanelLayout(1280, 720, true);
    for (const bool marks : {true, false}) {
        const TextPanel panel = playerPanel(layout, {"status"}, rows, 0, std::nullopt, timeline, marks);
        std::vector<std::string> moves;
        // A text is kept when its first character is one of e, N, B or a. All six move names start
        // that way; the status text does not.
        for (const PanelText& text : panel.texts)
            if (text.text.find_first_of("eNBa") == 0)
                moves.push_back(text.text);
        const std::vector<std::string> expected =
            marks ? std::vector<std::string>{"e4" + MARK, "e5", "Nf3", "Nc6" + MARK, "Bb5" + MARK, "a6"}
                  : std::vector<std::string>{"e4", "e5", "Nf3", "Nc6", "Bb5", "a6"};
        EXPECT_EQ(moves, expected) << marks;
    }
    EXPECT_EQ(moveListText(timeline.moves[0].move, true), "e4" + MARK);
    EXPECT_EQ(moveListText(timeline.moves[2].move, true), "Nf3");
}

TEST(MoveListComments, CommentsCanBeLeftOut)
{
    EXPECT_TRUE(parsePlayOptions({"game.pgn"}).options->comments);
    EXPECT_FALSE(parsePlayOptions({"game.pgn", "--no-comments"}).options->comments);
    EXPECT_TRUE(parsePlayOptions({"--no-comments", "--comments"}).options->comments);
    EXPECT_NE(playUsageText().find("--no-comments"), std::string_view::npos);
}
