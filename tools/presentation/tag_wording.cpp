/*
 * Rewrites PGN date, time-control and rating tag values for a title card, built on a digit-limited
 * whole-number parse and a plain split. dateWording takes year, month and day in turn and stops at
 * the first part it cannot use. timeControlWording words each colon-separated period and gives up
 * entirely on any bad one.
 */
#include "tools/presentation/tag_wording.h"

#include <array>
#include <charconv>
#include <optional>
#include <vector>

namespace {

// Indexed by month number minus one.
const std::array<const char*, 12> MONTHS = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};

// A whole number of at most `digits` digits, nothing else.
std::optional<long> wholeNumber(std::string_view text, std::size_t digits)
{
    if (text.empty() || text.size() > digits)
        return std::nullopt;
    long value = 0;
    // from_chars accepts a leading minus, so "-5" parses to -5; callers that need a positive value
    // check it.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    // Always yields at least one part: "" gives one empty part and "a..b" gives an empty middle
    // one. The parts view into text, so text must outlive them.
    for (std::size_t at = 0;;) {
        const std::size_t next = text.find(separator, at);
        parts.push_back(text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
        if (next == std::string_view::npos)
            return parts;
        at = next + 1;
    }
}

// Seconds as minutes: "3", "½", "1¾"; seconds that are no quarter of a
// minute as "20s".
std::string minutes(long seconds)
{
    static const std::array<const char*, 4> quarters = {"", "\u00bc", "\u00bd", "\u00be"};
    if (seconds % 15 != 0)
        return std::to_string(seconds) + "s";
    const long whole = seconds / 60;
    // 105 seconds gives whole 1 and quarter 3, so "1" followed by quarters[3]; 30 seconds gives
    // quarters[2] alone.
    const long quarter = seconds % 60 / 15;
    if (quarter == 0)
        return std::to_string(whole);
    return (whole > 0 ? std::to_string(whole) : "") + quarters[static_cast<std::size_t>(quarter)];
}

// "180+2" -> "3+2", "300" -> "5+0"; nothing for anything else.
std::optional<std::string> period(std::string_view text)
{
    const std::vector<std::string_view> parts = split(text, '+');
    if (parts.size() > 2)
        return std::nullopt;
    const std::optional<long> base = wholeNumber(parts[0], 6);
    // A missing increment counts as 0, so "300" gives "5+0".
    const std::optional<long> increment = parts.size() == 2 ? wholeNumber(parts[1], 4) : std::optional<long>(0);
    if (!base || !increment || *base <= 0)
        return std::nullopt;
    return minutes(*base) + "+" + std::to_string(*increment);
}

}  // namespace

std::string dateWording(std::string_view pgnDate)
{
    const std::vector<std::string_view> parts = split(pgnDate, '.');
    // More than three dot-separated parts leaves the date as it stands; the year must be exactly
    // four digits.
    const std::optional<long> year = parts.size() <= 3 ? wholeNumber(parts[0], 4) : std::nullopt;
    if (!year || parts[0].size() != 4)
        return std::string(pgnDate);
    std::string wording = std::string(parts[0]);
    const std::optional<long> month = parts.size() > 1 && parts[1].size() == 2 ? wholeNumber(parts[1], 2) : std::nullopt;
    if (!month || *month < 1 || *month > 12)
        return wording;
    wording = std::string(MONTHS[static_cast<std::size_t>(*month - 1)]) + " " + wording;
    const std::optional<long> day = parts.size() > 2 && parts[2].size() == 2 ? wholeNumber(parts[2], 2) : std::nullopt;
    if (!day || *day < 1 || *day > 31)
        return wording;
    // The day is worded without its leading zero: "05" gives "5".
    return std::to_string(*day) + " " + wording;
}

std::string timeControlWording(std::string_view timeControl)
{
    std::string wording;
    for (const std::string_view part : split(timeControl, ':')) {
        const std::size_t slash = part.find('/');
        std::string shown;
        if (slash == std::string_view::npos) {
            const std::optional<std::string> p = period(part);
            // One bad period empties the whole wording, so "-" and "?" give "".
            if (!p)
                return {};
            shown = *p;
        } else {
            // Up to three digits of moves and six of seconds.
            const std::optional<long> moves = wholeNumber(part.substr(0, slash), 3);
            const std::optional<long> seconds = wholeNumber(part.substr(slash + 1), 6);
            if (!moves || !seconds || *moves <= 0 || *seconds <= 0)
                return {};
            shown = std::to_string(*moves) + " moves in " + minutes(*seconds) + " min";
        }
        wording += (wording.empty() ? "" : ", then ") + shown;
    }
    return wording;
}

std::string eloWording(std::string_view elo)
{
    const std::optional<long> rating = wholeNumber(elo, 4);
    // A valid rating is returned as written, not reformatted.
    return rating && *rating > 0 ? std::string(elo) : std::string{};
}
