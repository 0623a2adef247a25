#include <gtest/gtest.h>

#include <string>

#include "tests/overlay/text_fixture.h"
#include "tools/overlay/comment_layout.h"
#include "tools/overlay/draw_caption.h"
#include "tools/overlay/overlay_look.h"

namespace {

struct LookCase {
    std::string name;
    OverlayChoice choice;
    bool pgnGame;  // false: a bare move script
    bool cards, comments, arrows;
};

}  // namespace

// What the recorder and the player show follows from the same rules: cards
// only with captions, comments only with captions of a PGN game, arrows only
// for a PGN game, the panels' text whenever there is a font.
TEST(OverlayLookOf, ShowsWhatTheChoiceAndTheGameAllow)
{
    CaptionFont font(installedFont(FontWeight::Regular), installedFont(FontWeight::Bold));
    CommentCache comments;
    const GameTimeline timeline;
    const GameRecord record;
    const OverlayChoice all{.frameRate = true, .marks = true, .captions = true, .comments = true,
                            .material = true, .arrows = true, .blackAtBottom = true};
    const LookCase cases[] = {
        {"a PGN game with everything", all, true, true, true, true},
        {"a move script with everything", all, false, true, false, false},
        {"comments without captions", {.captions = false, .comments = true, .arrows = true}, true, false, false, true},
        {"nothing chosen", {}, true, false, false, false},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        const GameRecord* game = c.pgnGame ? &record : nullptr;
        const OverlayLook look = overlayLookOf(c.choice, timeline, game, &font, &comments);
        EXPECT_EQ(look.captions, c.cards ? &font : nullptr);
        EXPECT_EQ(look.comments, c.comments ? &comments : nullptr);
        EXPECT_EQ(look.arrows, c.arrows);
        EXPECT_EQ(look.frameRate, c.choice.frameRate);
        EXPECT_EQ(look.marks, c.choice.marks);
        EXPECT_EQ(look.timeline, &timeline);
        EXPECT_EQ(look.record, game);
        EXPECT_FALSE(look.title);
        EXPECT_EQ(look.cardWidth, 0);
        // The bar and the clocks whenever the game carries them; the panel's text even without cards.
        EXPECT_TRUE(look.panels.evaluation);
        EXPECT_TRUE(look.panels.clocks);
        EXPECT_EQ(look.panels.material, c.choice.material);
        EXPECT_EQ(look.panels.blackAtBottom, c.choice.blackAtBottom);
        EXPECT_EQ(look.panels.font, &font);
    }
}
