#include "tools/pgn/game_list.h"

#include "tools/game/printable_text.h"

namespace tovarune {

namespace {

// Tag values are free text: control characters (tabs among them) would
// break the columns, so they become spaces.
std::string field(const std::optional<std::string>& value)
{
    if (!value || value->empty())
        return "?";
    return printableText(*value);
}

}  // namespace

std::string formatGameLine(std::size_t number, const chess::PgnGame& game)
{
    std::optional<std::string> result = chess::tagValue(game, "Result");
    if (!result && !game.result.empty())
        result = game.result;
    return std::to_string(number) + '\t' + field(chess::tagValue(game, "White")) + '\t' +
           field(chess::tagValue(game, "Black")) + '\t' + field(chess::tagValue(game, "Event")) + '\t' +
           field(result) + '\n';
}

}  // namespace tovarune
