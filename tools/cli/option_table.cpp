/*
 * Reads a command line against an OptionTable. readCommandLine pulls each argument through an
 * ArgumentReader and sends operands aside. It matches each option to a row by long name, short
 * name or "--no-" form; readOption then takes the option's values and checks them, and the result
 * is recorded as a GivenOption. The first refusal stops the read and becomes the error. Callers
 * then pass each GivenOption to functions such as applyAnalysisOption, and call takenByTheReader
 * for any option none of them took. joinRows and rowNamed build and adjust tables.
 */
#include "tools/cli/option_table.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "tools/cli/argument_reader.h"

namespace {

bool namedAs(const OptionRow& row, std::string_view name)
{
    return name == row.name || (!row.shortName.empty() && name == row.shortName);
}

bool negatedName(const OptionRow& row, std::string_view name)
{
    // substr(5) drops "--no-" and substr(2) drops the row's "--", so "--no-arrows" matches only a
    // negatable "--arrows".
    return row.negatable && name.starts_with("--no-") && name.substr(5) == row.name.substr(2);
}

// Matches whole words only: "aut" is not taken as "auto".
bool isChoice(const OptionRow& row, std::string_view value)
{
    std::string_view words = row.choices;
    while (!words.empty()) {
        const std::size_t space = words.find(' ');
        if (words.substr(0, space) == value)
            return true;
        words = space == std::string_view::npos ? std::string_view() : words.substr(space + 1);
    }
    return false;
}

// Empty when the value is one the row takes, else the refusal.
std::string checkValue(std::string_view name, std::string_view value, GivenOption& given)
{
    const OptionRow& row = *given.row;
    bool taken = true;
    switch (row.kind) {
    case ValueKind::Text:
        // An empty text value is refused only when the row says what it wants; a row with empty
        // wants accepts it.
        if (value.empty() && !row.wants.empty())
            return std::string(name) + " needs " + std::string(row.wants);
        break;
    case ValueKind::Whole: {
        const std::optional<int64_t> number = parseWholeNumber<int64_t>(value);
        // "+5", " 5" and "5.0" fail to parse. A parsed number outside least..most is still stored,
        // and 0 is stored when nothing parses.
        taken = number && static_cast<double>(*number) >= row.least && static_cast<double>(*number) <= row.most;
        given.number = number.value_or(0);
        break;
    }
    case ValueKind::Real: {
        const std::optional<double> number = inRange(parseRealNumber(value), row.least, row.most);
        taken = number.has_value();
        given.number = number.value_or(0);
        break;
    }
    case ValueKind::Choice:
        taken = isChoice(row, value);
        break;
    case ValueKind::Custom:
        taken = row.accepts(value);
        break;
    }
    // For example, "--depth 0" gives "--depth wants a depth from 1 to 60, not '0'".
    if (!taken)
        return std::string(name) + " wants " + std::string(row.wants) + ", not '" + std::string(value) + "'";
    return {};
}

// Empty when the option and its values were taken, else the refusal.
std::string readOption(ArgumentReader& reader, const Argument& argument, GivenOption& given)
{
    const OptionRow& row = *given.row;
    const std::string name(argument.name);
    // A negated option takes no value, even when its row would require one, so "--no-comments=x"
    // is refused.
    if (row.need == ValueNeed::Flag || given.negated) {
        if (argument.inlineValue)
            return name + " takes no value";
        return {};
    }
    // An Optional value is read only inline, so in "--analyse game.pgn" the file stays an operand.
    const std::optional<std::string_view> value =
        row.need == ValueNeed::Optional ? argument.inlineValue : optionValue(reader, argument);
    if (!value) {
        if (row.need == ValueNeed::Optional)
            return {};
        return name + " needs a value";
    }
    given.valueGiven = true;
    given.value = *value;
    if (std::string refusal = checkValue(name, *value, given); !refusal.empty())
        return refusal;
    // A second value always comes from the next argument, never from '=', and is taken even when
    // it starts with '-'.
    if (row.secondValueName.empty())
        return {};
    const std::optional<std::string_view> second = takeNext(reader);
    if (!second)
        return name + " needs " + std::string(row.valueName) + " " + std::string(row.secondValueName);
    given.secondValue = *second;
    return {};
}

}  // namespace

ReadCommandLine readCommandLine(const OptionTable& table, const std::vector<std::string_view>& arguments)
{
    ReadCommandLine read;
    // optionsEnd stays at the argument count when no "--" is given.
    read.optionsEnd = arguments.size();
    ArgumentReader reader{arguments};
    while (true) {
        const bool ended = reader.optionsEnded;
        const std::optional<Argument> argument = nextArgument(reader);
        // Detects the call that passed over "--". For ["a","--","f"], next becomes 3 and "f" is
        // returned, so optionsEnd = 1. For ["a","--"], next becomes 2 with nothing returned, again
        // giving 1.
        if (!ended && reader.optionsEnded)
            read.optionsEnd = reader.next - (argument ? 2 : 1);
        if (!argument)
            break;
        const std::string text(argument->text);
        if (argument->operand) {
            if (table.operand.empty()) {
                read.error = "unexpected argument '" + text + "'";
                return read;
            }
            // Only one operand is taken; a second one ends the read with both names quoted.
            if (!read.operands.empty()) {
                read.error = "one " + std::string(table.operandNoun) + " at a time: '" +
                             std::string(read.operands.front()) + "' and '" + text + "'";
                return read;
            }
            read.operands.push_back(argument->text);
            continue;
        }
        // The first row that matches wins, so the order of the rows decides between rows that
        // share a name.
        const auto row = std::find_if(table.rows.begin(), table.rows.end(), [&](const OptionRow& r) {
            return namedAs(r, argument->name) || negatedName(r, argument->name);
        });
        if (row == table.rows.end()) {
            read.error = "unknown option '" + text + "'";
            return read;
        }
        GivenOption given{.row = &*row, .negated = negatedName(*row, argument->name)};
        if (std::string refusal = readOption(reader, *argument, given); !refusal.empty()) {
            read.error = std::move(refusal);
            return read;
        }
        // The repeat check compares rows, so "--arrows" followed by "--no-arrows" counts as given
        // twice for a row marked once.
        if (row->once && std::any_of(read.options.begin(), read.options.end(),
                                     [&](const GivenOption& before) { return before.row == given.row; })) {
            read.error = std::string(row->name) + " given twice";
            return read;
        }
        // --help and --version are also kept in options, so callers still see them there.
        read.help = read.help || row->name == "--help";
        read.version = read.version || row->name == "--version";
        read.options.push_back(given);
    }
    return read;
}

bool isOption(const GivenOption& given, std::string_view name)
{
    // Compares only the long name; the short name and "--no-" spelling have already been resolved
    // to the row.
    return given.row->name == name;
}

void takenByTheReader(const GivenOption& given)
{
    // Meant for an option that none of the tool's apply functions took. It throws for everything
    // except --help and --version, which readCommandLine has already flagged.
    if (!isOption(given, "--help") && !isOption(given, "--version"))
        throw std::logic_error("the option " + std::string(given.row->name) + " is in the table but not taken");
}

// Copies the rows in order and keeps duplicates; group order in help and the manual page follows
// this order.
std::vector<OptionRow> joinRows(std::initializer_list<std::vector<OptionRow>> parts)
{
    std::vector<OptionRow> rows;
    for (const std::vector<OptionRow>& part : parts)
        rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

// The returned reference points into rows and is valid only until that vector is resized. An
// unknown name throws rather than returning nothing.
OptionRow& rowNamed(std::vector<OptionRow>& rows, std::string_view name)
{
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const OptionRow& r) { return r.name == name; });
    if (row == rows.end())
        throw std::logic_error("no option " + std::string(name));
    return *row;
}
