#include "tools/pgn/game_list.h"

namespace tovarune {

namespace {

// Tag values are free text: control characters (tabs among them) would
// break the columns, so they become spaces.
std::string field(std::optional<std::string> value)
{
    if (!value || value->empty())
        return "?";
    for (char& c : *value)
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7f')
            c = ' ';
    return *value;
}

}  // namespace

std::string formatGameList(const std::vector<chess::PgnGame>& games)
{
    std::string list;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const chess::PgnGame& game = games[i];
        std::optional<std::string> result = chess::tagValue(game, "Result");
        if (!result && !game.result.empty())
            result = game.result;
        list += std::to_string(i + 1) + '\t' + field(chess::tagValue(game, "White")) + '\t' +
                field(chess::tagValue(game, "Black")) + '\t' + field(chess::tagValue(game, "Event")) + '\t' +
                field(result) + '\n';
    }
    return list;
}

}  // namespace tovarune
