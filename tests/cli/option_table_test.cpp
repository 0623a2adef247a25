/*
 * Exercises readCommandLine and helpText against one sample table. Its rows cover a required whole
 * value with a short name, an optional choice value, a negatable flag, a two-value row that may be
 * given once, a free-text value with a long help, and help. The described helper flattens what was
 * read into one string, so the order of options, negation, values and operands is compared in a
 * single assertion. Other cases check optionsEnd, the exact refusal messages, the grouped help
 * layout and the version line.
 */
#include <gtest/gtest.h>

#include "tests/support/command_words.h"
#include "tools/cli/option_table.h"

// The table-driven reader and help text every tool's command line goes through.

namespace {

// Built once as a function-local static and returned by reference. A case needing a variant copies
// it, as noOperand does below.
const OptionTable& sampleTable()
{
    // The wants texts are quoted word for word in refusal messages, and least/most bound the
    // values. --still takes a second word named by secondValueName, and once makes a repeat an
    // error.
    static const OptionTable table{
        "sample",
        "FILE",
        "file",
        {
            {.name = "--count", .shortName = "-c", .group = "First", .help = "how many", .need = ValueNeed::Required,
             .valueName = "N", .kind = ValueKind::Whole, .least = 1, .most = 9, .wants = "a count from 1 to 9"},
            {.name = "--shade", .group = "Second", .help = "which shade", .need = ValueNeed::Optional,
             .valueName = "dark", .kind = ValueKind::Choice, .choices = "dark", .wants = "no value but dark"},
            {.name = "--loud", .group = "First", .help = "louder", .negatable = true},
            {.name = "--still", .group = "Second", .help = "one picture", .need = ValueNeed::Required,
             .valueName = "SECONDS", .kind = ValueKind::Real, .least = 0, .most = 10, .wants = "seconds",
             .secondValueName = "OUT.png", .once = true},
            {.name = "--name", .group = "Second",
             .help = "a long help line that has to be wrapped because it runs on well beyond the width of an "
                     "ordinary terminal\nand a second paragraph",
             .need = ValueNeed::Required, .valueName = "SOMEONE'S-NAME", .wants = "a name"},
            {.name = "--help", .shortName = "-h", .group = "Other", .help = "this text"},
        }};
    return table;
}

// The options read, as NAME[!]=VALUE[+SECOND] in order, then the operands.
std::string described(const ReadCommandLine& read)
{
    // For example, "-c 3 --count=4 a.txt" reads as "--count=3 --count=4 [a.txt]": a short name is
    // reported by its row's long name. Operands are bracketed with no separator.
    std::string text;
    for (const GivenOption& given : read.options) {
        text += std::string(given.row->name) + (given.negated ? "!" : "");
        // valueGiven rather than an empty value decides the '=', so a bare "--shade" shows none.
        if (given.valueGiven)
            text += "=" + std::string(given.value);
        if (!given.secondValue.empty())
            text += "+" + std::string(given.secondValue);
        text += " ";
    }
    for (const std::string_view operand : read.operands)
        text += "[" + std::string(operand) + "]";
    return text;
}

}  // namespace

TEST(OptionTableTest, ReadsOptionsInOrderAndOperands)
{
    // "--shade dark" shows that an optional value is never taken from the next word, so dark
    // becomes the operand. After "--" every word is an operand. "-h" does not stop the reading of
    // later options.
    const struct {
        std::string line;
        std::string read;
    } cases[] = {
        {"-c 3 --count=4 a.txt", "--count=3 --count=4 [a.txt]"},
        {"--loud --no-loud", "--loud --loud! "},
        {"--shade --shade=dark", "--shade --shade=dark "},
        // An optional value is only taken after '='.
        {"--shade dark", "--shade [dark]"},
        {"--still 2.5 out.png -", "--still=2.5+out.png [-]"},
        {"-- --count", "[--count]"},
        {"-h --count 1", "--help --count=1 "},
    };
    for (const auto& c : cases) {
        const ReadCommandLine read = readCommandLine(sampleTable(), words(c.line));
        EXPECT_EQ(read.error, "") << c.line;
        EXPECT_EQ(described(read), c.read) << c.line;
    }
    // help is set even when an operand comes before -h.
    EXPECT_TRUE(readCommandLine(sampleTable(), words("a -h")).help);
}

// Where the options end, for a tool that adds options to a command line.
TEST(OptionTableTest, TellsWhereTheOptionsEnd)
{
    // optionsEnd is the index of the "--" that ends the options, or the word count when there is
    // none. In "--name -- -- a.txt" the first "--" is the value of --name, so the end is 2. An
    // operand before an option does not end them, so "a.txt --loud" gives 2.
    const struct {
        std::string line;
        std::size_t end;
    } cases[] = {
        {"a.txt --loud", 2}, {"--loud -- a.txt", 1}, {"--name -- -- a.txt", 2}, {"-c 2 --", 2}, {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readCommandLine(sampleTable(), words(c.line)).optionsEnd, c.end) << c.line;
}

TEST(OptionTableTest, RefusesInTheSameWordsWhateverTheOption)
{
    // An unknown option is quoted whole, including "=3". "--no-count" is unknown because only
    // negatable rows accept "no-". Messages use the spelling the user typed (-c or --count). "2.0"
    // fails a Whole row. "--still 1" lacks its second word and is told both value names. 11 is
    // above most (10) for --still. A second --still breaks once. The last case uses the operand's
    // noun, "file".
    const struct {
        std::string line;
        std::string error;
    } cases[] = {
        {"--counts 3", "unknown option '--counts'"},
        {"--counts=3", "unknown option '--counts=3'"},
        {"-x", "unknown option '-x'"},
        {"--no-count", "unknown option '--no-count'"},
        {"--count", "--count needs a value"},
        {"-c", "-c needs a value"},
        {"-c 0", "-c wants a count from 1 to 9, not '0'"},
        {"--count=10", "--count wants a count from 1 to 9, not '10'"},
        {"--count 2.0", "--count wants a count from 1 to 9, not '2.0'"},
        // A value that starts with '-' is still the option's value.
        {"--count -5x", "--count wants a count from 1 to 9, not '-5x'"},
        {"--loud=yes", "--loud takes no value"},
        {"--no-loud=1", "--no-loud takes no value"},
        {"--shade=light", "--shade wants no value but dark, not 'light'"},
        {"--still 1", "--still needs SECONDS OUT.png"},
        {"--still 11 a.png", "--still wants seconds, not '11'"},
        {"--still 1 a.png --still 2 b.png", "--still given twice"},
        {"--name=", "--name needs a name"},
        {"a.txt b.txt", "one file at a time: 'a.txt' and 'b.txt'"},
    };
    for (const auto& c : cases) {
        const ReadCommandLine read = readCommandLine(sampleTable(), words(c.line));
        EXPECT_EQ(read.error, c.error) << c.line;
    }
    // With operand cleared, any operand at all is refused as unexpected.
    OptionTable noOperand = sampleTable();
    noOperand.operand = {};
    EXPECT_EQ(readCommandLine(noOperand, words("a.txt")).error, "unexpected argument 'a.txt'");
}

TEST(OptionTableTest, HelpListsTheRowsUnderTheirGroupsInTheOrderFirstSeen)
{
    // Groups appear in first-seen order (First, Second, Other), with rows in table order within
    // each group. Rows without a short name are indented as though "-c, " were there. A label too
    // wide for the column puts its help on the next line at the help column. Long help is wrapped,
    // and each '\n' in help starts a new line. A negatable row shows both spellings, and an
    // optional value shows as "[=dark]". A "--" row naming the operand ends the last group.
    const std::string help = helpText(sampleTable(), "Usage: sample\n", "The end.\n");
    EXPECT_EQ(help, "Usage: sample\n"
                    "\n"
                    "First:\n"
                    "  -c, --count N       how many\n"
                    "      --loud, --no-loud\n"
                    "                      louder\n"
                    "\n"
                    "Second:\n"
                    "      --shade[=dark]  which shade\n"
                    "      --still SECONDS OUT.png\n"
                    "                      one picture\n"
                    "      --name SOMEONE'S-NAME\n"
                    "                      a long help line that has to be wrapped because it runs\n"
                    "                      on well beyond the width of an ordinary terminal\n"
                    "                      and a second paragraph\n"
                    "\n"
                    "Other:\n"
                    "  -h, --help          this text\n"
                    "      --              what follows is FILE, even when it starts with '-'\n"
                    "\n"
                    "The end.\n");
}

TEST(OptionTableTest, VersionIsTheProjects)
{
    EXPECT_EQ(versionLine("tovarune-record"), "tovarune-record 0.9.0");
}
