/*
 * Walks the command line one argument at a time: it marks each one as an option or an operand,
 * splits "--name=value", and lets the caller take the following arguments as values. The reader's
 * next index is the state they share. nextArgument, takeNext and optionValue all advance it, so an
 * argument taken as a value is never returned again as an argument. The number parsers judge the
 * whole text, and any trailing character makes them fail.
 */
#include "tools/cli/argument_reader.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "tools/presentation/replay_limits.h"

std::optional<Argument> nextArgument(ArgumentReader& reader)
{
    while (reader.next < reader.arguments.size()) {
        const std::string_view text = reader.arguments[reader.next++];
        // Only the first "--" ends the options; any later "--" comes back as an operand.
        if (!reader.optionsEnded && text == "--") {
            reader.optionsEnded = true;
            continue;
        }
        // After "--" every argument is an operand; before it, "-" and any text not starting with
        // '-' are operands, while "-5" reads as an option.
        Argument argument{text, text, std::nullopt, reader.optionsEnded || text == "-" || !text.starts_with('-')};
        const std::size_t equals = text.find('=');
        // Only long options are split, and only at the first '=': "--a=b=c" gives name "--a" and
        // value "b=c", while "-o=x" stays whole as its name.
        if (!argument.operand && text.starts_with("--") && equals != std::string_view::npos) {
            argument.name = text.substr(0, equals);
            argument.inlineValue = text.substr(equals + 1);
        }
        return argument;
    }
    return std::nullopt;
}

std::optional<std::string_view> takeNext(ArgumentReader& reader)
{
    if (reader.next == reader.arguments.size())
        return std::nullopt;
    return reader.arguments[reader.next++];
}

std::optional<std::string_view> optionValue(ArgumentReader& reader, const Argument& option)
{
    // An inline value, even an empty one from "--name=", wins. Otherwise the next argument is
    // taken, even when it starts with '-'.
    return option.inlineValue ? option.inlineValue : takeNext(reader);
}

std::optional<double> parseRealNumber(std::string_view text)
{
    // strtod because from_chars for doubles takes no leading '+'.
    const std::string copy(text);
    // strtod would skip leading whitespace itself, so " 2" is refused here first.
    if (copy.empty() || std::isspace(static_cast<unsigned char>(copy.front())))
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // Refuses trailing text such as "2x", as well as "inf", "nan" and overflow such as "1e999".
    if (end != copy.c_str() + copy.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> parseTickRate(std::string_view text)
{
    const std::optional<double> rate = parseRealNumber(text);
    // The replay runs on float ticks: a rate that is 0 as a float is no rate.
    if (!rate || static_cast<float>(*rate) <= 0 || *rate > MAX_TICKS_PER_SECOND)
        return std::nullopt;
    return rate;
}

bool isTickRate(std::string_view text)
{
    return parseTickRate(text).has_value();
}

std::optional<std::pair<int64_t, int64_t>> parseRange(std::string_view text)
{
    // The split is at the first dash, so "-5-7" leaves an empty first part and is refused.
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    // Both ends must lie from 0 up; "5--2" gives "-2" as the last part, which is refused.
    const std::optional<int64_t> first = inRange<int64_t>(parseWholeNumber<int64_t>(text.substr(0, dash)), 0, INT64_MAX);
    const std::optional<int64_t> last = inRange<int64_t>(parseWholeNumber<int64_t>(text.substr(dash + 1)), 0, INT64_MAX);
    if (!first || !last || *last < *first)
        return std::nullopt;
    return std::make_pair(*first, *last);
}
