/*
 * optionLabel builds the left column for a row, with its short name, negated spelling and value
 * names. appendWrapped sets the help beside that column and breaks it at word boundaries, so no
 * line runs past LINE_WIDTH. Each '\n' in a help string starts a new line at the help column.
 * helpText lists the rows under their group headings in order of each group's first row. The "--"
 * line follows the group that holds --help.
 */
#include "tools/cli/option_table.h"

#include <algorithm>

// The help text as the rows list it; a manual page would read the same rows.

namespace {

// Labels of 22 characters or more get their help on the next line. "  -o, --output PATH" (19
// characters) is padded to 22 instead.
constexpr std::size_t HELP_COLUMN = 22;
constexpr std::size_t LINE_WIDTH = 79;

// Appends `text` wrapped at LINE_WIDTH, its lines from the help column on;
// `line` is what the first line starts with.
void appendWrapped(std::string& out, std::string line, std::string_view text)
{
    const std::string indent(HELP_COLUMN, ' ');
    // A long label has its help start on the next line.
    if (line.size() >= HELP_COLUMN) {
        out += line + "\n";
        line = indent;
    }
    line.resize(HELP_COLUMN, ' ');
    while (true) {
        const std::size_t end = text.find('\n');
        std::string_view paragraph = text.substr(0, end);
        bool first = true;
        while (!paragraph.empty()) {
            const std::size_t space = paragraph.find(' ');
            const std::string_view word = paragraph.substr(0, space);
            paragraph = space == std::string_view::npos ? std::string_view() : paragraph.substr(space + 1);
            // The first word on a line is never moved, so a word longer than the space left
            // overflows instead of looping. For example, with the line at 75 characters, a
            // 6-letter word gives 75 + 1 + 6 = 82 > 79 and starts a new line.
            if (!first && line.size() + 1 + word.size() > LINE_WIDTH) {
                out += line + "\n";
                line = indent;
                first = true;
            }
            if (!first)
                line += ' ';
            line += word;
            first = false;
        }
        // Each paragraph ends its line, so two '\n' in a row produce a line holding only the
        // indent.
        out += line + "\n";
        if (end == std::string_view::npos)
            return;
        text = text.substr(end + 1);
        line = indent;
    }
}

}  // namespace

std::string optionLabel(const OptionRow& row)
{
    // With no short name, six spaces stand in for "  -o, " so that long names line up.
    std::string label = row.shortName.empty() ? "      " : "  " + std::string(row.shortName) + ", ";
    label += row.name;
    if (row.negatable)
        label += ", --no-" + std::string(row.name.substr(2));
    if (row.need == ValueNeed::Required)
        label += " " + std::string(row.valueName);
    else if (row.need == ValueNeed::Optional)
        label += "[=" + std::string(row.valueName) + "]";
    if (!row.secondValueName.empty())
        label += " " + std::string(row.secondValueName);
    return label;
}

std::string helpText(const OptionTable& table, std::string_view head, std::string_view tail)
{
    std::vector<std::string_view> groups;
    for (const OptionRow& row : table.rows)
        if (std::find(groups.begin(), groups.end(), row.group) == groups.end())
            groups.push_back(row.group);
    std::string text(head);
    for (const std::string_view group : groups) {
        text += "\n" + std::string(group) + ":\n";
        bool helpListed = false;
        for (const OptionRow& row : table.rows)
            if (row.group == group) {
                appendWrapped(text, optionLabel(row), row.help);
                // The "--" line is written after the group holding --help, and only for a tool
                // that takes an operand.
                helpListed = helpListed || row.name == "--help";
            }
        if (helpListed && !table.operand.empty())
            appendWrapped(text, "      --",
                          "what follows is " + std::string(table.operand) + ", even when it starts with '-'");
    }
    if (!tail.empty())
        text += "\n" + std::string(tail);
    return text;
}
