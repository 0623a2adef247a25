/*
 * Checks how tag text becomes display wording: dateWording turns PGN dates into day, month and
 * year words, timeControlWording turns second counts into minutes, and titleCard builds the names,
 * event and date lines from a GameRecord.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/presentation/game_display.h"
#include "tools/presentation/tag_wording.h"

TEST(TagWording, DatesReadAsDates)
{
    struct Case {
        const char* tag;
        const char* shown;
    };
    // A valid month keeps its name, and a day of 32 or 00 drops only the day; a month out of range
    // or written with one digit drops everything after the year, and text not in the PGN shape is
    // shown unchanged.
    const Case cases[] = {
        {"1851.06.21", "21 June 1851"},
        {"1858.10.02", "2 October 1858"},
        {"2024.12.31", "31 December 2024"},
        {"1858", "1858"},
        {"1858.??.??", "1858"},
        {"1851.06", "June 1851"},
        {"1851.06.??", "June 1851"},
        {"1851.13.01", "1851"},  // no thirteenth month: the rest is not trusted
        {"1851.00.10", "1851"},
        {"1851.06.32", "June 1851"},
        {"1851.06.00", "June 1851"},
        {"1851.6.21", "1851"},
        {"", ""},
        {"Spring 1858", "Spring 1858"},  // not the PGN form: as it stands
        {"1851.06.21.07", "1851.06.21.07"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dateWording(c.tag), c.shown) << c.tag;
}

TEST(TagWording, TimeControlsReadInMinutes)
{
    struct Case {
        const char* tag;
        const char* shown;
    };
    // Bases become minutes with half and quarter fractions while 20 seconds stays as 20s,
    // increments stay in seconds, moves/seconds periods are chained with "then", and anything
    // malformed, zero or overflowing gives an empty string.
    const Case cases[] = {
        {"180+2", "3+2"},
        {"300", "5+0"},
        {"5400+30", "90+30"},
        {"30+0", "\u00bd+0"},
        {"90+1", "1\u00bd+1"},
        {"105", "1\u00be+0"},
        {"20+1", "20s+1"},
        {"40/7200:3600", "40 moves in 120 min, then 60+0"},
        {"40/7200:20/3600:900+30", "40 moves in 120 min, then 20 moves in 60 min, then 15+30"},
        {"-", ""},
        {"?", ""},
        {"", ""},
        {"*180", ""},
        {"0", ""},
        {"180+", ""},
        {"+2", ""},
        {"180+2+1", ""},
        {"99999999999999999999", ""},
        {"40/0", ""},
        {"180:", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(timeControlWording(c.tag), c.shown) << c.tag;
}

TEST(TagWording, TheTitleCardShowsRatingsAndTimeControlWhenGiven)
{
    struct Case {
        const char* whiteElo;
        const char* blackElo;
        const char* timeControl;
        std::vector<std::string> lines;
    };
    // The given ratings appear in parentheses, but blank, ?, 0, -1 and 12345 are left out; the
    // time control joins the date after a middle dot.
    const Case cases[] = {
        {"2690", "2655", "180+2", {"Anna (2690) \u2013 Boris (2655)", "Rapid", "21 June 1851 \u00b7 3+2"}},
        {"", "2655", "", {"Anna \u2013 Boris (2655)", "Rapid", "21 June 1851"}},
        {"?", "0", "-", {"Anna \u2013 Boris", "Rapid", "21 June 1851"}},
        {"12345", "-1", "?", {"Anna \u2013 Boris", "Rapid", "21 June 1851"}},
    };
    for (const Case& c : cases) {
        GameRecord record;
        record.white = "Anna";
        record.black = "Boris";
        record.event = "Rapid";
        record.date = "1851.06.21";
        record.whiteElo = c.whiteElo;
        record.blackElo = c.blackElo;
        record.timeControl = c.timeControl;
        EXPECT_EQ(titleCard(record).lines, c.lines) << c.whiteElo << " " << c.timeControl;
    }
    // A record with only a time control yields that one line.
    GameRecord undated;
    undated.timeControl = "600";
    EXPECT_EQ(titleCard(undated).lines, std::vector<std::string>{"10+0"});
}
