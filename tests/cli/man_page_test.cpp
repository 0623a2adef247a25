#include <gtest/gtest.h>

#include <string>

#include "tools/cli/bash_completion.h"
#include "tools/cli/man_page.h"
#include "tools/man/man_pages.h"

namespace {

bool hasLine(const std::string& text, const std::string& line)
{
    return text.starts_with(line + "\n") || text.find("\n" + line + "\n") != std::string::npos;
}

}  // namespace

// Every option a tool takes is listed in its manual page under its label,
// with its help, and offered by its bash completion.
TEST(ManPageTest, EveryRowOfEveryToolIsInItsPage)
{
    const std::vector<ManPageFile> pages = allManPages();
    ASSERT_EQ(pages.size(), 5u);
    for (const ManPageFile& page : pages) {
        SCOPED_TRACE(page.fileName);
        EXPECT_EQ(page.fileName, std::string(page.table->tool) + ".1");
        EXPECT_TRUE(page.text.starts_with(".TH "));
        EXPECT_NE(page.text.find(".SH \"EXIT STATUS\"\n"), std::string::npos);
        // The words offered after '-', between spaces.
        const std::string completion = bashCompletion(*page.table);
        const std::size_t namesAt = completion.find("compgen -W '-") + 12;
        const std::string names = " " + completion.substr(namesAt, completion.find('\'', namesAt) - namesAt) + " ";
        for (const OptionRow& row : page.table->rows) {
            SCOPED_TRACE(std::string(row.name));
            std::string label = optionLabel(row);
            label.erase(0, label.find_first_not_of(' '));
            EXPECT_TRUE(hasLine(page.text, ".B " + roffText(label)));
            const std::string firstHelpLine(row.help.substr(0, row.help.find('\n')));
            EXPECT_TRUE(hasLine(page.text, roffText(firstHelpLine)));
            EXPECT_NE(names.find(" " + std::string(row.name) + " "), std::string::npos);
        }
    }
}

// Text that roff would read as requests or escapes is shown as written.
TEST(ManPageTest, TextIsEscapedForRoff)
{
    struct Case {
        std::string text;
        std::string roff;
    };
    const Case cases[] = {
        {"plain words", "plain words"},
        {"--output PATH", "\\-\\-output PATH"},
        {"C:\\games", "C:\\egames"},
        {".pgn files", "\\&.pgn files"},
        {"'quoted'", "\\&'quoted'"},
        {"a .dot inside", "a .dot inside"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(roffText(c.text), c.roff);
    }
}

// Indented lines of a section stay as written; a help text's lines each
// start a line of the page, none of them a request.
TEST(ManPageTest, SectionsKeepIndentedLinesAndGuardEachLine)
{
    const OptionTable table{"tool", "GAME", "game",
                            {{.name = "--flag", .group = "Things", .help = "first\n.second line"}}};
    const ManText text{.summary = "does things",
                       .synopsis = "tool [GAME]",
                       .description = "Words.\n  tool -x\nMore words.",
                       .exitStatus = "0 done"};
    const std::string page = manPage(table, text, "1.2.3");
    EXPECT_NE(page.find(".PP\n.nf\n.RS 4\ntool \\-x\n.RE\n.fi\n.PP\nMore words.\n"), std::string::npos) << page;
    EXPECT_NE(page.find(".TP\n.B \\-\\-flag\nfirst\n.br\n\\&.second line\n"), std::string::npos) << page;
    EXPECT_NE(page.find(".SS Things\n"), std::string::npos);
    EXPECT_NE(page.find("\"Tovarune 1.2.3\""), std::string::npos);
    EXPECT_EQ(page.find(".SH \"EXAMPLES\""), std::string::npos);
}
