#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// How every tool reads its command line: options and operands in any order;
// a long option's value as "--name=value" or as the next argument; "--"
// ends the options, so that a file named "-x" can still be given; "-" is an
// operand (standard input).
struct ArgumentReader {
    std::vector<std::string_view> arguments;
    std::size_t next = 0;
    bool optionsEnded = false;
};

struct Argument {
    std::string_view text;                        // as given
    std::string_view name;                        // an option's name, without "=value"
    std::optional<std::string_view> inlineValue;  // what followed '=' in "--name=value"
    bool operand = false;                         // a file name, "-", or anything after "--"
};

// The next argument, "--" passed over; nothing at the end.
std::optional<Argument> nextArgument(ArgumentReader& reader);

// The argument after the current one, taken; nothing at the end.
std::optional<std::string_view> takeNext(ArgumentReader& reader);

// An option's value: the inline one, else the next argument.
std::optional<std::string_view> optionValue(ArgumentReader& reader, const Argument& option);

// A whole argument as a whole number of type T, written in full: no sign
// '+', no space, no fraction; nothing when it is not one or T cannot hold it.
template <typename T>
std::optional<T> parseWholeNumber(std::string_view text)
{
    T value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A whole argument as a finite number, as people type it ("+2", "1e3",
// "0.25"); nothing for anything else, leading space included.
std::optional<double> parseRealNumber(std::string_view text);

// The value when it lies from least to most.
template <typename T>
std::optional<T> inRange(std::optional<T> value, T least, T most)
{
    if (!value || *value < least || *value > most)
        return std::nullopt;
    return value;
}

// A replay's update ticks per second: above 0, also as the float the replay
// runs on, and at most MAX_TICKS_PER_SECOND.
std::optional<double> parseTickRate(std::string_view text);
bool isTickRate(std::string_view text);

// "A-B": whole numbers from 0, A not after B.
std::optional<std::pair<int64_t, int64_t>> parseRange(std::string_view text);
