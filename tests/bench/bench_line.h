#pragma once

#include <optional>
#include <string>
#include <vector>

// Reading the BENCH line the way a script would: split on single spaces,
// each field key=value, each value a plain number.

struct BenchField {
    std::string key;
    std::string value;
};

// The fields in their order; nothing when the line is not "BENCH" followed
// by key=value fields, one space before each.
std::optional<std::vector<BenchField>> splitBenchLine(const std::string& line);

// The value as a number; nothing unless the whole value is one finite number.
std::optional<double> fieldNumber(const std::string& value);

std::vector<std::string> fieldKeys(const std::vector<BenchField>& fields);

// The last line of a program's output, without its newline.
std::string lastLine(const std::string& text);
