#include "tools/game/opening_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "chess/apply_move.h"
#include "chess/position_key.h"
#include "chess/san.h"
#include "tools/game/printable_text.h"
#include "tools/process/stop_signals.h"

namespace chess = tovarune::chess;

namespace {

constexpr const char* defaultTablePath = "/usr/share/pgn-extract/eco.pgn";
constexpr char TABLE_VARIABLE[] = "TOVARUNE_ECO_TABLE";
constexpr char HANDED_VARIABLE[] = "TOVARUNE_RECORD_OPENING";

// Far more than an opening's name takes, and short enough for a part's
// environment.
constexpr std::size_t MOST_OPENING_CHARACTERS = 200;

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

// The lines a table follows, as deep as an opening goes and more: the
// deepest of pgn-extract's is 36 plies.
constexpr std::size_t MAX_LINE_PLIES = 80;

// Lines share their first moves; past this many plies they seldom do, and
// their positions are played on rather than kept.
constexpr std::size_t KEPT_PLIES = 24;

// Where a table's lines reach, shared among them: each node is the position
// after a line's first moves, found from its parent node and the move that
// leads there, so a line's start is played once however many lines share it.
struct ReachedLines {
    std::vector<chess::Position> positions{chess::initialPosition()};  // node 0 the start
    std::unordered_map<std::string, std::size_t> children;             // "parent move" -> node
};

std::optional<chess::Position> played(const chess::Position& position, const std::string& san)
{
    const chess::SanResolution resolution = chess::resolveSan(position, san);
    if (resolution.status != chess::SanStatus::Resolved)
        return std::nullopt;
    return chess::applyMove(position, resolution.move);
}

// The position the game's moves reach; none when a move does not resolve.
std::optional<chess::Position> finalPosition(const chess::PgnGame& game, ReachedLines& reached)
{
    std::size_t node = 0;
    std::size_t ply = 0;
    for (; ply < game.moves.size() && ply < KEPT_PLIES; ++ply) {
        const std::string step = std::to_string(node) + ' ' + game.moves[ply];
        if (const auto known = reached.children.find(step); known != reached.children.end()) {
            node = known->second;
            continue;
        }
        std::optional<chess::Position> next = played(reached.positions[node], game.moves[ply]);
        if (!next)
            return std::nullopt;
        reached.positions.push_back(*next);
        node = reached.positions.size() - 1;
        reached.children.emplace(step, node);
    }
    std::optional<chess::Position> position = reached.positions[node];
    for (; ply < game.moves.size() && position; ++ply)
        position = played(*position, game.moves[ply]);
    return position;
}

// The table's text; nothing when it is not a regular file (a FIFO that
// never writes, a device that never ends) or is larger than a table is, or
// when a stop signal comes while it is read.
std::optional<std::string> tableText(const std::string& path)
{
    // Opened without waiting, so a FIFO with no writer does not hold the tool.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    struct stat status = {};
    std::optional<std::string> text;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::size_t>(status.st_size) <= MAX_OPENING_TABLE_BYTES) {
        text.emplace();
        char buffer[65536];
        while (text && text->size() <= MAX_OPENING_TABLE_BYTES) {
            const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
            if (count > 0)
                text->append(buffer, static_cast<std::size_t>(count));
            else if (count == 0)
                break;
            else if (errno != EINTR || stopRequested())
                text.reset();
        }
        // Grown while it was read.
        if (text && text->size() > MAX_OPENING_TABLE_BYTES)
            text.reset();
    }
    ::close(descriptor);
    return text;
}

std::string tableOrTagLine(const OpeningTable& table, const chess::PgnGame& game,
                          const chess::ConvertedGame& converted)
{
    const std::string eco = shownTagValue(chess::tagValue(game, "ECO"));
    if (const std::string name = openingName(game); !name.empty())
        return joined(eco, name, " ");
    // The table's lines start from the standard array; a set-up position or
    // another Chess960 array reaches none of its positions by the same road.
    chess::Position position = chess::initialPosition();
    if (chess::positionKey(converted.start) != chess::positionKey(position))
        return {};
    const Opening* found = nullptr;
    for (const chess::ConvertedMove& move : converted.moves) {
        position = chess::applyMove(position, move.move);
        const auto entry = table.byPosition.find(chess::positionKey(position));
        if (entry != table.byPosition.end() && (eco.empty() || entry->second.eco == eco))
            found = &entry->second;
    }
    return found != nullptr ? joined(found->eco, found->name, " ") : std::string{};
}

}  // namespace

OpeningTable readOpeningTable(const std::string& path)
{
    OpeningTable table;
    const std::optional<std::string> text = tableText(path);
    if (!text)
        return table;
    chess::PgnReader reader(*text, path);
    ReachedLines reached;
    while (std::optional<chess::PgnGame> game = reader.next()) {
        if (stopRequested())
            return {};
        Opening opening{shownTagValue(chess::tagValue(*game, "ECO")), openingName(*game)};
        if (opening.name.empty() || game->moves.empty() || game->moves.size() > MAX_LINE_PLIES || game->problem ||
            chess::tagValue(*game, "FEN"))
            continue;
        if (const std::optional<chess::Position> position = finalPosition(*game, reached))
            table.byPosition.emplace(chess::positionKey(*position), std::move(opening));
    }
    return table;
}

std::string openingTablePath()
{
    const char* path = std::getenv(TABLE_VARIABLE);
    return path != nullptr ? path : defaultTablePath;
}

std::vector<std::string> openingForParts(const std::string& line)
{
    return {std::string(TABLE_VARIABLE) + "=", std::string(HANDED_VARIABLE) + "=" + line};
}

std::string handedOpening()
{
    const char* line = std::getenv(HANDED_VARIABLE);
    return line != nullptr ? printableText(line) : std::string();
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
    return shortenedText(tableOrTagLine(table, game, converted), MOST_OPENING_CHARACTERS);
}
