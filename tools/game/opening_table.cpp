#include "tools/game/opening_table.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "chess/apply_move.h"
#include "chess/position_key.h"
#include "chess/san.h"
#include "tools/game/printable_text.h"

namespace chess = tovarune::chess;

namespace {

constexpr const char* defaultTablePath = "/usr/share/pgn-extract/eco.pgn";

std::string joined(const std::string& first, const std::string& second, const char* separator)
{
    if (first.empty() || second.empty())
        return first + second;
    return first + separator + second;
}

std::string openingName(const chess::PgnGame& game)
{
    return joined(shownTagValue(chess::tagValue(game, "Opening")), shownTagValue(chess::tagValue(game, "Variation")),
                  ", ");
}

// The position the game's moves reach; none when a move does not resolve.
// The table's lines share their first moves, so the position after each
// line's start is kept in `reached` (by the moves that lead to it) and found
// again there rather than played again: a fifth of the moves are played.
std::optional<chess::Position> finalPosition(const chess::PgnGame& game,
                                             std::unordered_map<std::string, chess::Position>& reached)
{
    chess::Position position = chess::initialPosition();
    std::string line;
    for (const std::string& san : game.moves) {
        line.append(san).push_back(' ');
        if (const auto known = reached.find(line); known != reached.end()) {
            position = known->second;
            continue;
        }
        const chess::SanResolution resolution = chess::resolveSan(position, san);
        if (resolution.status != chess::SanStatus::Resolved)
            return std::nullopt;
        position = chess::applyMove(position, resolution.move);
        reached.emplace(line, position);
    }
    return position;
}

}  // namespace

OpeningTable readOpeningTable(const std::string& path)
{
    OpeningTable table;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return table;
    chess::PgnReader reader(file, path);
    std::unordered_map<std::string, chess::Position> reached;
    while (std::optional<chess::PgnGame> game = reader.next()) {
        Opening opening{shownTagValue(chess::tagValue(*game, "ECO")), openingName(*game)};
        if (opening.name.empty() || game->moves.empty() || game->problem)
            continue;
        if (const std::optional<chess::Position> position = finalPosition(*game, reached))
            table.byPosition.emplace(chess::positionKey(*position), std::move(opening));
    }
    std::fclose(file);
    return table;
}

std::string openingTablePath()
{
    const char* path = std::getenv("TOVARUNE_ECO_TABLE");
    return path != nullptr ? path : defaultTablePath;
}

const OpeningTable& openingTable()
{
    // Read again only when the path changes, as between tests.
    static std::string readPath;
    static std::optional<OpeningTable> table;
    const std::string path = openingTablePath();
    if (!table || path != readPath) {
        table = readOpeningTable(path);
        readPath = path;
    }
    return *table;
}

std::string openingLine(const OpeningTable& table, const chess::PgnGame& game, const chess::ConvertedGame& converted)
{
    const std::string eco = shownTagValue(chess::tagValue(game, "ECO"));
    if (const std::string name = openingName(game); !name.empty())
        return joined(eco, name, " ");
    const Opening* found = nullptr;
    chess::Position position = chess::initialPosition();
    for (const chess::ConvertedMove& move : converted.moves) {
        position = chess::applyMove(position, move.move);
        const auto entry = table.byPosition.find(chess::positionKey(position));
        if (entry != table.byPosition.end() && (eco.empty() || entry->second.eco == eco))
            found = &entry->second;
    }
    return found != nullptr ? joined(found->eco, found->name, " ") : std::string{};
}
