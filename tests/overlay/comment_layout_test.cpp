#include <gtest/gtest.h>

#include <string>

#include "chess/game_conversion.h"
#include "chess/move_script.h"
#include "chess/pgn_reader.h"
#include "tools/presentation/move_comment.h"
#include "tools/presentation/presentation_clock.h"
#include "tests/overlay/text_fixture.h"
#include "tools/game/game_record_of.h"
#include "tools/overlay/caption.h"
#include "tools/overlay/comment_layout.h"
#include "tools/overlay/text_bitmap.h"

namespace {

namespace chess = tovarune::chess;

struct Game {
    GameRecord record;
    GameTimeline timeline;
};

Game commentedGame()
{
    const std::string pgn = "[White \"A\"]\n[Black \"B\"]\n\n{Both sides play for the centre.} "
                            "1. e4 {The king's pawn} e5 2. Nf3 Nc6 *\n";
    const std::vector<chess::PgnGame> games = chess::readPgn(pgn);
    const chess::Conversion conversion = chess::convertGame(games.at(0), 1);
    Game game;
    game.record = gameRecordOf(games[0], *conversion.game);
    game.timeline = buildTimeline(chess::formatScript(conversion.game->script), static_cast<float>(PACED_TICK_RATE),
                                  &game.record, 1000000);
    return game;
}

struct Area {
    int width, height;
};

const Area AREAS[] = {{640, 360}, {1280, 720}, {1024, 768}, {960, 720}};

bool inside(const WindowRect& inner, const WindowRect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

}  // namespace

// The commented game, its comments kept in a cache as the tools keep them,
// and the tick its first move comes to rest.
class CommentLayout : public testing::Test {
protected:
    Game game = commentedGame();
    CommentCache cache;
    OverlayLook look{false, false, nullptr, &game.timeline, &game.record, std::nullopt, 0, &cache};
    int64_t rest = moveSettledTick(game.timeline, 0);
};

// The text grows with the window's height as the captions do.
TEST_F(CommentLayout, TheTextFollowsTheWindowHeight)
{
    EXPECT_EQ(commentStyle(640, 360).textSize, 14);
    EXPECT_EQ(commentStyle(1280, 720).textSize, 29);
    EXPECT_EQ(commentStyle(1920, 1080).textSize, 43);
    EXPECT_EQ(commentStyle(160, 90).textSize, 12) << "still legible small";
    for (const Area area : AREAS) {
        const CommentStyle style = commentStyle(area.width, area.height);
        EXPECT_GT(style.pitch, style.textSize);
        EXPECT_LT(style.textWidth, area.width);
        EXPECT_GT(style.textWidth, area.width * 3 / 4);
    }
}

// At rest the move's comment sits just above the move's caption band, within
// the area, its band as wide as its text; under way and before the first
// move there is none.
TEST_F(CommentLayout, AMovesCommentSitsAboveItsCaption)
{
    const Font font = installedFont(FontWeight::Regular);
    for (const Area area : AREAS) {
        const std::optional<TextPanel> panel = commentPanelAt(cache, font, look, rest, false, area.width, area.height);
        ASSERT_TRUE(panel) << area.width;
        const WindowRect caption =
            layoutCaption(cardAtTick(game.timeline, &game.record, rest), area.width, area.height).band;
        EXPECT_EQ(panel->rect.y + panel->rect.height, caption.y) << area.width;
        EXPECT_TRUE(inside(panel->rect, {0, 0, area.width, area.height})) << area.width;
        ASSERT_EQ(panel->texts.size(), 1u);
        EXPECT_EQ(panel->texts[0].text, "The king's pawn");
        const int drawn = rasteriseText(font, panel->texts[0].text, panel->textSize).width;
        EXPECT_EQ(panel->rect.width, drawn + 2 * commentStyle(area.width, area.height).padding) << "padded both sides";
        EXPECT_NEAR(panel->rect.x + panel->rect.width / 2.0, area.width / 2.0, 1.0) << "centred";
        EXPECT_GT(panel->texts[0].baselineY, panel->rect.y + panel->textSize / 2);
        EXPECT_LT(panel->texts[0].baselineY, panel->rect.y + panel->rect.height);
        // The board keeps most of the window: caption and comment together
        // under a quarter of its height.
        EXPECT_LT(area.height - panel->rect.y, area.height / 4) << area.width;

        EXPECT_FALSE(commentPanelAt(cache, font, look, rest - 1, false, area.width, area.height)) << "under way";
        EXPECT_FALSE(commentPanelAt(cache, font, look, game.timeline.moves[1].startTick, false, area.width,
                                    area.height))
            << "the next move started";
        EXPECT_FALSE(commentPanelAt(cache, font, look, 0, false, area.width, area.height)) << "before the first";
    }
    // In the player's area beside its move list.
    OverlayLook narrow = look;
    narrow.cardWidth = 500;
    const std::optional<TextPanel> panel = commentPanelAt(cache, font, narrow, rest, false, 500, 360);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(inside(panel->rect, {0, 0, 500, 360}));
}

// Long comments take at most three lines, the band growing upward from the
// caption; text with nothing to show gives no band; a 20,000-character
// comment costs three lines of drawing.
TEST_F(CommentLayout, CommentsOfAnyTextAreBounded)
{
    const Font font = installedFont(FontWeight::Regular);
    std::string huge;
    while (huge.size() < 20000)
        huge += "A long and winding analysis of the position. ";
    struct Case {
        std::string comment;
        std::size_t lines;  // 0: no panel
    };
    const Case cases[] = {
        {"\x01\x02\t\n\x7f", 0}, {"   ", 0}, {huge, COMMENT_LINES}, {std::string(20000, 'm'), COMMENT_LINES}};
    for (const Case& c : cases) {
        game.timeline.moves[0].move.comment = c.comment;
        for (const Area area : AREAS) {
            const std::optional<TextPanel> panel =
                commentPanelAt(cache, font, look, rest, false, area.width, area.height);
            ASSERT_EQ(panel.has_value(), c.lines > 0) << c.comment.size();
            if (!panel)
                continue;
            EXPECT_EQ(panel->texts.size(), c.lines);
            const CommentStyle style = commentStyle(area.width, area.height);
            EXPECT_EQ(panel->rect.height, paragraphHeight(style, c.lines));
            EXPECT_TRUE(inside(panel->rect, {0, 0, area.width, area.height}));
            for (const PanelText& text : panel->texts)
                EXPECT_LE(rasteriseText(font, text.text, panel->textSize).width, style.textWidth);
            EXPECT_LE(cache.wrapped.size(), COMMENT_CACHE_LIMIT);
        }
    }
    // A window too low for a line of comment above the caption shows none.
    game.timeline.moves[0].move.comment = "The king's pawn";
    EXPECT_FALSE(commentPanelAt(cache, font, look, rest, false, 64, 30));
}

// On the title card the game's introduction sits under the card's lines;
// a clip's own title card, and frames of play, carry none.
TEST_F(CommentLayout, TheIntroductionSitsUnderTheTitleCard)
{
    const Font font = installedFont(FontWeight::Regular);
    ASSERT_EQ(game.record.introduction, "Both sides play for the centre.");
    for (const Area area : AREAS) {
        const std::optional<TextPanel> panel = commentPanelAt(cache, font, look, 0, true, area.width, area.height);
        ASSERT_TRUE(panel);
        const WindowRect title = layoutCaption(titleCard(game.record), area.width, area.height).band;
        EXPECT_EQ(panel->rect.y, title.y + title.height);
        EXPECT_TRUE(inside(panel->rect, {0, 0, area.width, area.height}));
        ASSERT_EQ(panel->texts.size(), 1u);
        EXPECT_EQ(panel->texts[0].text, game.record.introduction);
        // The card goes on: a band as wide as the title's, the line centred.
        EXPECT_EQ(panel->rect.x, title.x);
        EXPECT_EQ(panel->rect.width, title.width);
        const int drawn = rasteriseText(font, panel->texts[0].text, panel->textSize).width;
        EXPECT_NEAR(panel->texts[0].x + drawn / 2.0, area.width / 2.0, 1.0);
        EXPECT_FALSE(commentPanelAt(cache, font, look, 0, false, area.width, area.height)) << "not in play";
    }
    game.record.introduction = std::string(20000, 'x') + " and more";
    const std::optional<TextPanel> longer = commentPanelAt(cache, font, look, 0, true, 640, 360);
    ASSERT_TRUE(longer);
    EXPECT_EQ(longer->texts.size(), INTRODUCTION_LINES);
    EXPECT_LE(longer->rect.y + longer->rect.height, 360);
    look.title = clipTitleCard(game.record, 2, 2);
    EXPECT_FALSE(commentPanelAt(cache, font, look, 0, true, 640, 360)) << "a clip's title card";
}
