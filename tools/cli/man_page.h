#pragma once

#include <string>
#include <string_view>

#include "tools/cli/option_table.h"

// What a manual page says that the option table cannot: plain text, one
// paragraph a line; an indented line (two spaces) is shown as written.
struct ManText {
    std::string_view summary{};      // the NAME line after the dash
    std::string_view synopsis{};     // one usage a line
    std::string_view description{};
    std::string_view examples{};
    std::string_view files{};
    std::string_view environment{};
    std::string_view exitStatus{};
    std::string_view seeAlso{};
};

// The page in roff (man(7)): the text's sections around OPTIONS, which lists
// the table's rows under their group headings with their help lines.
std::string manPage(const OptionTable& table, const ManText& text, std::string_view version);

// Text as roff reads it literally: backslashes and dashes escaped, a line
// that would start with a control character guarded.
std::string roffText(std::string_view text);
