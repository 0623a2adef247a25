/*
 * Finds one game by its number in a PGN input (a file, standard input when the path is "-", or
 * text already in memory), or says why there is none. Both entry points build a PgnReader and pass
 * it to pickGame, which reads games in order and stops at the wanted one.
 */
#include "chess/pgn_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tovarune::chess {

std::string inputName(const std::string& path)
{
    return path == "-" ? "standard input" : path;
}

namespace {

// Game `number` of what `reader` reads; the reader's error when it stopped
// before that game.
PgnFileGame pickGame(PgnReader& reader, const std::string& name, std::size_t number)
{
    std::size_t count = 0;
    PgnFileGame result;
    // Earlier games are dropped as they are read. A `number` of 0 never matches, so the whole
    // input is read and reported as not found.
    while (std::optional<PgnGame> game = reader.next())
        if (++count == number) {
            result.game = std::move(game);
            return result;
        }
    // A reader error wins over "not found"; asking for game 5 of three gives "game 5 not found:
    // name holds 3 games".
    result.error = !reader.error().empty() ? reader.error()
                                           : "game " + std::to_string(number) + " not found: " + name + " holds " +
                                                 std::to_string(count) + (count == 1 ? " game" : " games");
    return result;
}

}  // namespace

PgnFileGame readGame(const std::string& path, std::size_t number)
{
    const bool standardInput = path == "-";
    std::FILE* file = standardInput ? stdin : std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return {std::nullopt, "cannot read " + inputName(path) + ": " + std::strerror(errno)};

    PgnReader reader(file, inputName(path));
    PgnFileGame result = pickGame(reader, inputName(path), number);
    // Standard input stays open; only a file opened here is closed.
    if (!standardInput)
        std::fclose(file);
    return result;
}

PgnFileGame gameOfText(std::string_view text, const std::string& name, std::size_t number)
{
    PgnReader reader(text, name);
    return pickGame(reader, name, number);
}

}  // namespace tovarune::chess
