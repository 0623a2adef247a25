/*
 * For each row, checkEveryRow looks for the row's label in the help, builds the command lines the
 * row should accept and those it should refuse with an exact message, and puts each to the parser
 * with the row's companion words in front. goodValue and badValues choose the values tried, and
 * number prints them the way the row's kind reads them. After all rows, an unknown option must be
 * refused and --help and --version taken.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/cli/option_table.h"

// Checks a tool's option table against its own parser and help text: every
// row given as it should be is taken, every row is listed in the help, and
// every value of the wrong kind or out of range is refused with the words
// of that row. Each tool's test runs it over its table.

// The parser's refusal for the words; empty when they were taken.
using ParseRefusal = std::function<std::string(const std::vector<std::string>& words)>;

// Words some rows need beside them to make a valid command line (--engine
// needs --analyse), by the row's name.
using Companions = std::map<std::string_view, std::vector<std::string>>;

namespace option_rows_check {

// Whole values are cut to a whole number; Real ones get 17 significant digits so they read back
// exactly.
inline std::string number(double value, ValueKind kind)
{
    char text[64];
    if (kind == ValueKind::Whole)
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    else
        std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// A value the row takes.
inline std::string goodValue(const OptionRow& row)
{
    switch (row.kind) {
    case ValueKind::Whole:
    case ValueKind::Real:
        // The upper bound itself is tried, so the range must include it.
        return number(row.most, row.kind);
    case ValueKind::Choice:
        // The first space-separated choice; with no space, find gives npos and the whole string is
        // taken.
        return std::string(row.choices.substr(0, row.choices.find(' ')));
    case ValueKind::Text:
    case ValueKind::Custom:
        break;
    }
    return std::string(row.example);
}

// Values the row refuses with its own words.
inline std::vector<std::string> badValues(const OptionRow& row)
{
    switch (row.kind) {
    case ValueKind::Whole:
    case ValueKind::Real:
        // A word that is no number and one step past each bound: for least 1 and most 1000000, "0"
        // and "1000001".
        return {"x", number(row.least - 1, row.kind), number(row.most + 1, row.kind)};
    case ValueKind::Choice:
        return {"nonesuch"};
    case ValueKind::Custom:
        return {"x"};
    case ValueKind::Text:
        break;
    }
    // A Text row is tried with the empty value only when it has a wants text to refuse it with;
    // otherwise no bad value is tried.
    return row.wants.empty() ? std::vector<std::string>() : std::vector<std::string>{""};
}

inline std::string shown(const std::vector<std::string>& words)
{
    // Quotes each word so empty words show in a failure: {"--frames", ""} reads '--frames' '' .
    std::string text;
    for (const std::string& word : words)
        text += "'" + word + "' ";
    return text;
}

}  // namespace option_rows_check

inline void checkEveryRow(const OptionTable& table, const ParseRefusal& refusal, const std::string& help,
                          const Companions& companions = {})
{
    using namespace option_rows_check;
    for (const OptionRow& row : table.rows) {
        const std::string name(row.name);
        const auto companion = companions.find(row.name);
        // Companion words go in front of every tried line, including the refused ones.
        const auto with = [&](std::vector<std::string> words) {
            if (companion != companions.end())
                words.insert(words.begin(), companion->second.begin(), companion->second.end());
            return words;
        };
        EXPECT_NE(help.find(optionLabel(row)), std::string::npos) << name << " is not in the help";

        std::vector<std::vector<std::string>> takes;
        std::vector<std::pair<std::vector<std::string>, std::string>> refuses;
        std::vector<std::string> names = {name};
        if (!row.shortName.empty())
            names.emplace_back(row.shortName);
        if (row.need == ValueNeed::Flag || row.need == ValueNeed::Optional) {
            for (const std::string& given : names) {
                takes.push_back({given});
                // Only the long spelling is tried with =1; a short name never gets that form.
                if (row.need == ValueNeed::Flag && given.starts_with("--"))
                    refuses.push_back({{given + "=1"}, given + " takes no value"});
            }
            if (row.negatable)
                takes.push_back({"--no-" + name.substr(2)});
            if (row.need == ValueNeed::Optional)
                refuses.push_back(
                    {{name + "=nonesuch"}, name + " wants " + std::string(row.wants) + ", not 'nonesuch'"});
        } else {
            // Any other need takes a value; a Text or Custom row with an empty example has nothing
            // to try and fails here.
            const std::string good = goodValue(row);
            EXPECT_FALSE(good.empty()) << name << " has no value to try";
            std::vector<std::string> second;
            // A row with a second value gets the placeholder word second after the first.
            if (!row.secondValueName.empty())
                second.push_back("second");
            for (const std::string& given : names) {
                std::vector<std::string> words = {given, good};
                words.insert(words.end(), second.begin(), second.end());
                takes.push_back(words);
                refuses.push_back({{given}, given + " needs a value"});
                for (const std::string& bad : badValues(row))
                    refuses.push_back({{given, bad}, row.kind == ValueKind::Text
                                                         ? given + " needs " + std::string(row.wants)
                                                         : given + " wants " + std::string(row.wants) + ", not '" +
                                                               bad + "'"});
            }
            // The name=value form is tried only with the long name.
            std::vector<std::string> inlineWords = {name + "=" + good};
            inlineWords.insert(inlineWords.end(), second.begin(), second.end());
            takes.push_back(inlineWords);
            // Giving only the first of two values must be refused, naming both.
            if (!second.empty())
                refuses.push_back({{name, good},
                                   name + " needs " + std::string(row.valueName) + " " +
                                       std::string(row.secondValueName)});
        }
        for (const std::vector<std::string>& words : takes)
            EXPECT_EQ(refusal(with(words)), "") << shown(with(words));
        for (const auto& [words, expected] : refuses)
            EXPECT_EQ(refusal(with(words)), expected) << shown(with(words));
    }
    EXPECT_EQ(refusal({"--nonesuch"}), "unknown option '--nonesuch'");
    EXPECT_EQ(refusal({"--help"}), "");
    EXPECT_EQ(refusal({"--version"}), "");
}
