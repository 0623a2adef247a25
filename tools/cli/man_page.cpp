/*
 * Renders an option table together with its ManText as a roff manual page. It writes the title
 * line, NAME and a no-fill SYNOPSIS, then prose sections through appendSection around an OPTIONS
 * section. OPTIONS lists the rows under their group headings, in order of each group's first row,
 * using optionLabel's label and the help lines. Every piece of text passes through roffText, so no
 * character in it acts as a roff control.
 */
#include "tools/cli/man_page.h"

#include <algorithm>
#include <vector>

namespace {

// literal tracks whether a no-fill, indented block is open. Each change between plain and indented
// lines emits exactly one opening or closing, and an open block is closed at the end.
void appendSection(std::string& out, std::string_view heading, std::string_view text)
{
    if (text.empty())
        return;
    out += ".SH \"" + std::string(heading) + "\"\n";
    bool literal = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A final line without '\n' ends the loop, and a trailing '\n' leaves empty text, so no
        // extra line is written.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const bool indented = line.starts_with("  ");
        if (indented != literal) {
            out += indented ? ".PP\n.nf\n.RS 4\n" : ".RE\n.fi\n";
            literal = indented;
        }
        // The block switch above runs before this skip, so a blank line closes an indented run:
        // two indented lines around a blank line become two blocks.
        if (line.empty())
            continue;
        // Each plain line becomes a paragraph of its own.
        if (!indented)
            out += ".PP\n";
        out += roffText(indented ? line.substr(2) : line) + "\n";
    }
    if (literal)
        out += ".RE\n.fi\n";
}

}  // namespace

std::string roffText(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        // "\e" prints a backslash, and "\-" is roff's minus sign, so option dashes are not typeset
        // as hyphens.
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // A line starting with '.' or '\'' would be read as a request; the zero-width "\&" placed
    // before it prevents that.
    if (!out.empty() && (out.front() == '.' || out.front() == '\''))
        out.insert(0, "\\&");
    return out;
}

std::string manPage(const OptionTable& table, const ManText& text, std::string_view version)
{
    std::string upper(table.tool);
    // The cast to unsigned char keeps toupper defined for bytes above 127. The title line gives
    // section 1 and an empty date.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    std::string out = ".TH " + upper + " 1 \"\" \"Tovarune " + std::string(version) + "\" \"User Commands\"\n";
    out += ".SH NAME\n" + roffText(table.tool) + " \\- " + roffText(text.summary) + "\n";
    out += ".SH SYNOPSIS\n.nf\n";
    std::string_view synopsis = text.synopsis;
    while (!synopsis.empty()) {
        const std::size_t end = synopsis.find('\n');
        out += roffText(synopsis.substr(0, end)) + "\n";
        synopsis = end == std::string_view::npos ? std::string_view() : synopsis.substr(end + 1);
    }
    out += ".fi\n";
    appendSection(out, "DESCRIPTION", text.description);
    if (!table.rows.empty()) {
        out += ".SH OPTIONS\n";
        // Groups are listed in order of their first row, so rows of one group scattered through
        // the table still appear under a single heading.
        std::vector<std::string_view> groups;
        for (const OptionRow& row : table.rows)
            if (std::find(groups.begin(), groups.end(), row.group) == groups.end())
                groups.push_back(row.group);
        for (const std::string_view group : groups) {
            out += ".SS " + roffText(group) + "\n";
            for (const OptionRow& row : table.rows) {
                if (row.group != group)
                    continue;
                std::string label = optionLabel(row);
                // optionLabel pads the label with leading spaces to align plain help; the page
                // does not want that padding.
                label.erase(0, label.find_first_not_of(' '));
                out += ".TP\n.B " + roffText(label) + "\n";
                std::string_view help = row.help;
                bool first = true;
                while (!help.empty()) {
                    const std::size_t end = help.find('\n');
                    out += (first ? "" : ".br\n") + roffText(help.substr(0, end)) + "\n";
                    help = end == std::string_view::npos ? std::string_view() : help.substr(end + 1);
                    first = false;
                }
            }
            // The "--" entry goes after the last group, and only for a tool that takes an operand.
            if (group == groups.back() && !table.operand.empty())
                out += ".TP\n.B \\-\\-\nWhat follows is " + roffText(table.operand) +
                       ", even when it starts with '\\-'.\n";
        }
    }
    appendSection(out, "EXAMPLES", text.examples);
    appendSection(out, "FILES", text.files);
    appendSection(out, "ENVIRONMENT", text.environment);
    appendSection(out, "EXIT STATUS", text.exitStatus);
    appendSection(out, "SEE ALSO", text.seeAlso);
    return out;
}
