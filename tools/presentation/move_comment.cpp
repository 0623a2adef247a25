#include "tools/presentation/move_comment.h"

#include <algorithm>


namespace {

// The length of the separator starting at `at` (a space, a C0 control, DEL,
// or a C1 control in its two-byte UTF-8 form); 0 when none starts there.
std::size_t separatorLength(std::string_view text, std::size_t at)
{
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte <= 0x20 || byte == 0x7F)
        return 1;
    if (byte == 0xC2 && at + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[at + 1]);
        if (next >= 0x80 && next <= 0x9F)
            return 2;
    }
    return 0;
}

bool continuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

bool hasShownText(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t separator = separatorLength(text, at);
        if (separator == 0)
            return true;
        at += separator;
    }
    return false;
}

std::size_t readCharacters(std::string_view text)
{
    std::size_t characters = 0;
    bool inSpace = true;  // leading spaces are not read
    for (std::size_t at = 0; at < text.size();) {
        if (const std::size_t separator = separatorLength(text, at); separator > 0) {
            at += separator;
            inSpace = true;
            continue;
        }
        // A space between words is read as a character; one at the end is not.
        if (inSpace && characters > 0)
            ++characters;
        inSpace = false;
        if (!continuationByte(text[at]))
            ++characters;
        ++at;
    }
    return characters;
}

double readingSeconds(std::string_view text)
{
    return std::min(MAX_READING_SECONDS, static_cast<double>(readCharacters(text)) / READING_CHARACTERS_PER_SECOND);
}

std::string_view commentAtTick(const GameTimeline& timeline, int64_t tick)
{
    const std::optional<std::size_t> move = moveAtTick(timeline, tick);
    if (!move)
        return {};
    const TimelineMove& played = timeline.moves[*move];
    // At rest, as the clock's rest after the move shows it: every piece has
    // arrived and what it took has gone.
    if (tick < moveSettledTick(timeline, *move) || !hasShownText(played.move.comment))
        return {};
    return played.move.comment;
}
