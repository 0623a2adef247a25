/*
 * Parses a printed BENCH line into key and value fields and checks that values are plain finite
 * numbers, as a script reading the bench's output would.
 */
#include "tests/bench/bench_line.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

std::optional<std::vector<BenchField>> splitBenchLine(const std::string& line)
{
    const std::string head = "BENCH";
    // On a line shorter than BENCH, compare sees only what is there and differs, so the line is
    // refused.
    if (line.compare(0, head.size(), head) != 0)
        return std::nullopt;
    std::vector<BenchField> fields;
    std::size_t at = head.size();
    while (at < line.size()) {
        if (line[at] != ' ')
            return std::nullopt;
        const std::size_t start = at + 1;
        const std::size_t end = std::min(line.find(' ', start), line.size());
        const std::string field = line.substr(start, end - start);
        const std::size_t equals = field.find('=');
        // A double or trailing space gives an empty field and is refused, as is a field with no =,
        // an empty key or an empty value; the first = splits, so a=b=c gives key a and value b=c.
        if (equals == std::string::npos || equals == 0 || equals + 1 == field.size())
            return std::nullopt;
        fields.push_back({field.substr(0, equals), field.substr(equals + 1)});
        at = end;
    }
    // A line that is just BENCH gives an empty list, not nothing.
    return fields;
}

std::optional<double> fieldNumber(const std::string& value)
{
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    // strtod must consume the whole value, so 3x is refused, and inf or nan parse but fail the
    // finite check.
    if (value.empty() || *end != '\0' || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::vector<std::string> fieldKeys(const std::vector<BenchField>& fields)
{
    std::vector<std::string> keys;
    for (const BenchField& field : fields)
        keys.push_back(field.key);
    return keys;
}

std::string lastLine(const std::string& text)
{
    std::string trimmed = text;
    // One trailing newline is dropped first, so output ending in a, newline, b, newline gives b
    // rather than an empty line.
    if (!trimmed.empty() && trimmed.back() == '\n')
        trimmed.pop_back();
    const std::size_t newline = trimmed.rfind('\n');
    return newline == std::string::npos ? trimmed : trimmed.substr(newline + 1);
}
