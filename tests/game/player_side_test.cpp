/*
 * Tests sideOfPlayer, which matches a --for name against a GameRecord's White and Black tags and
 * returns the side, or an error saying why there is none. The cases cover case folding of ASCII
 * and of Latin letters with diacritics, and whole words matched in any order regardless of commas.
 * They also cover a name matching both players or neither, an empty name, and a null record for a
 * move script. The last tests check that a refusal echoes the name escaped and cut short.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tools/game/player_side.h"

namespace {

struct Case {
    std::string white;
    std::string black;
    std::string name;
    // Unset when a refusal is expected. The says text must then appear in the error.
    std::optional<bool> white_side;  // unset: refused
    std::string says;                // part of the refusal
};

// "magnus carlsen" matches "Carlsen, Magnus", so word order and commas do not matter, and
// "Kasparov,G." splits without a space. A part of a word ("Nepo") or words taken from both tags
// match nothing. A shared surname matches both players and is refused, while adding a given name
// picks one. "ß" does not fold to "ss", an empty White is shown as "unknown", and " , " holds no
// word.
const Case CASES[] = {
    {"Carlsen, Magnus", "Nepomniachtchi, Ian", "Carlsen", true, ""},
    {"Carlsen, Magnus", "Nepomniachtchi, Ian", "magnus carlsen", true, ""},
    {"Carlsen, Magnus", "Nepomniachtchi, Ian", "NEPOMNIACHTCHI", false, ""},
    {"Kasparov,G.", "Karpov,A.", "Karpov", false, ""},
    {"DrNykterstein", "Hikaru", "drnykterstein", true, ""},
    {"Müller, Jürgen", "Smith, John", "Müller", true, ""},
    // Latin letters with diacritics fold their case as ASCII ones do.
    {"Élodie Müller", "Smith, John", "élodie", true, ""},
    {"Smith, John", "ÉLODIE MÜLLER", "Élodie müller", false, ""},
    {"Łukasz Świątek", "Smith, John", "łukasz ŚWIĄTEK", true, ""},
    {"Smith, John", "Ødegaard, Øyvind", "øyvind", false, ""},
    {"Şahin, Çağrı", "Smith, John", "şahin", true, ""},
    {"Smith, John", "Đukić, Ŋŧ", "đukić", false, ""},
    {"Ÿves, Ÿ", "Smith, John", "ÿves", true, ""},
    {"İnci, Ayşe", "Smith, John", "inci", true, ""},
    // Not letters of one another: no fold joins them.
    {"Multiplication × Sign", "Smith, John", "multiplication ÷ sign", std::nullopt, "names neither player"},
    {"Kaß, Hans", "Smith, John", "kass", std::nullopt, "names neither player"},
    // A word is matched whole: a part of a name is not the player.
    {"Carlsen, Magnus", "Nepomniachtchi, Ian", "Nepo", std::nullopt, "names neither player"},
    {"Carlsen, Magnus", "Nepomniachtchi, Ian", "Magnus Nepomniachtchi", std::nullopt, "names neither player"},
    {"Polgar, Judit", "Polgar, Susan", "Polgar", std::nullopt, "names both players"},
    {"Polgar, Judit", "Polgar, Susan", "Susan Polgar", false, ""},
    {"", "Anand, Viswanathan", "Kramnik", std::nullopt, "White: unknown, Black: Anand, Viswanathan"},
    {"Carlsen, Magnus", "Nepomniachtchi, Ian", " , ", std::nullopt, "needs a player's name"},
    {"Carlsen, Magnus", "Nepomniachtchi, Ian", "", std::nullopt, "needs a player's name"},
};

}  // namespace

TEST(PlayerSide, TheNamedPlayersSideOrWhyNone)
{
    for (const Case& c : CASES) {
        // Only the two name tags are set, and every other field keeps its default.
        GameRecord record;
        record.white = c.white;
        record.black = c.black;
        const PlayerSideFound found = sideOfPlayer(&record, c.name);
        EXPECT_EQ(found.white, c.white_side) << c.name;
        // Success cases carry an empty says, so their error must be empty rather than merely
        // contain it.
        if (c.white_side)
            EXPECT_EQ(found.error, "") << c.name;
        else
            EXPECT_NE(found.error.find(c.says), std::string::npos) << c.name << ": " << found.error;
    }
}

TEST(PlayerSide, AMoveScriptNamesNoPlayers)
{
    // A null record stands for a move script, which names no players.
    const PlayerSideFound found = sideOfPlayer(nullptr, "Carlsen");
    EXPECT_FALSE(found.white);
    EXPECT_NE(found.error.find("a move script names no players"), std::string::npos) << found.error;
}

TEST(PlayerSide, TheRefusalShowsTheNameAsText)
{
    GameRecord record;
    record.white = "A";
    record.black = "B";
    // The escape byte must not reach the error. It is shown as "\x1B" in uppercase hex inside the
    // quoted name.
    const PlayerSideFound found = sideOfPlayer(&record, "Nobody\x1b[2J");
    EXPECT_EQ(found.error.find('\x1b'), std::string::npos) << found.error;
    EXPECT_NE(found.error.find("--for 'Nobody\\x1B[2J'"), std::string::npos) << found.error;
}

// A name of any length or bytes is echoed short and as text a terminal shows
// as it is: the refusal once carried a 100 kB name and invalid UTF-8 whole.
TEST(PlayerSide, TheRefusalEchoesALongOrMalformedNameShortAndEscaped)
{
    GameRecord record;
    record.white = std::string(100000, 'W');
    record.black = "B\u00E9la";
    const std::string huge = std::string(100000, 'x');
    // A 100000-byte name ending in an invalid byte still gives an error under 400 bytes. Both that
    // name and the long White tag are cut at 60 characters and end with "…", while the short Black
    // tag is shown whole.
    const PlayerSideFound found = sideOfPlayer(&record, huge + "\xFF");
    EXPECT_LT(found.error.size(), 400u) << found.error.substr(0, 200);
    EXPECT_NE(found.error.find("--for '" + std::string(60, 'x') + "\u2026'"), std::string::npos) << found.error;
    EXPECT_NE(found.error.find("White: " + std::string(60, 'W') + "\u2026, Black: B\u00E9la"), std::string::npos)
        << found.error;
    // Bytes that do not print as text are each escaped as "\xHH", including a lone lead byte
    // before a space, while the readable "Caf" and the space stay as they are.
    const PlayerSideFound bad = sideOfPlayer(&record, "Caf\xC3 \xFF\xFE\xC2\x9B");
    EXPECT_NE(bad.error.find("--for 'Caf\\xC3 \\xFF\\xFE\\xC2\\x9B'"), std::string::npos) << bad.error;
}
