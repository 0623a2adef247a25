/*
 * Builds a bash completion script as text from an option table. The script defines a function
 * named after the tool. After an option whose value is a required choice, it offers that option's
 * words; for a word starting with '-', it offers every option spelling; otherwise it offers file
 * names. A complete command then registers the function for the tool.
 */
#include "tools/cli/bash_completion.h"

std::string bashCompletion(const OptionTable& table)
{
    // Each '-' in the tool name becomes '_', so a tool "pgn-view" gets the function "_pgn_view".
    std::string function = "_" + std::string(table.tool);
    for (char& c : function)
        if (c == '-')
            c = '_';
    std::string names;
    std::string choices;
    for (const OptionRow& row : table.rows) {
        names += (names.empty() ? "" : " ") + std::string(row.name);
        if (!row.shortName.empty() && row.shortName != row.name)
            names += " " + std::string(row.shortName);
        // A negatable row also offers its "--no-" spelling, made by dropping the row name's
        // leading "--".
        if (row.negatable)
            names += " --no-" + std::string(row.name.substr(2));
        // Only Required choices are offered here, because an Optional value is read only after
        // '=', never from the next word.
        if (row.kind == ValueKind::Choice && row.need == ValueNeed::Required)
            choices += "        " + std::string(row.name) + ") COMPREPLY=($(compgen -W '" + std::string(row.choices) +
                       "' -- \"$cur\")); return ;;\n";
    }
    std::string out = "# bash completion for " + std::string(table.tool) + ", made from its options\n";
    out += function + "()\n{\n";
    out += "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n";
    // Each case arm ends with return, so after a choice option only its words are offered.
    if (!choices.empty())
        out += "    case $prev in\n" + choices + "    esac\n";
    out += "    if [[ $cur == -* ]]; then\n";
    out += "        COMPREPLY=($(compgen -W '" + names + "' -- \"$cur\"))\n";
    out += "    else\n        COMPREPLY=($(compgen -f -- \"$cur\"))\n    fi\n}\n";
    out += "complete -o filenames -F " + function + " " + std::string(table.tool) + "\n";
    return out;
}
