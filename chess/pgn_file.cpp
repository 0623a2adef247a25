#include "chess/pgn_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tovarune::chess {

std::string inputName(const std::string& path)
{
    return path == "-" ? "standard input" : path;
}

PgnFileGame readGame(const std::string& path, std::size_t number)
{
    const bool standardInput = path == "-";
    std::FILE* file = standardInput ? stdin : std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return {std::nullopt, "cannot read " + inputName(path) + ": " + std::strerror(errno)};

    PgnReader reader(file, inputName(path));
    std::size_t count = 0;
    PgnFileGame result;
    while (std::optional<PgnGame> game = reader.next())
        if (++count == number) {
            result.game = std::move(game);
            break;
        }
    if (!standardInput)
        std::fclose(file);
    if (!result.game)
        result.error = !reader.error().empty()
                           ? reader.error()
                           : "game " + std::to_string(number) + " not found: " + inputName(path) + " holds " +
                                 std::to_string(count) + (count == 1 ? " game" : " games");
    return result;
}

}  // namespace tovarune::chess
