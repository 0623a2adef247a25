// libFuzzer entry point for the PGN reader and the converter behind it. The
// text is read from memory and as a stream, which must agree; each game that
// converts must give a script that replays, by the strict checker and by the
// viewer's own move reader, to the position the converter ended on.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "chess/script_replay.h"
#include "chess/fen.h"
#include "chess/game_conversion.h"
#include "chess/pgn_reader.h"
#include "tools/pgn/script_position.h"

using namespace tovarune::chess;

namespace {

// Replaying on the viewer's reader takes a hundred ticks a move: only the
// first game of an input, when short, goes through it, to keep runs fast.
constexpr std::size_t maxViewerReplayEntries = 16;

std::vector<PgnGame> readAsStream(const std::string& text)
{
    std::vector<PgnGame> games;
    std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    if (file == nullptr)
        return games;
    PgnReader reader(file, "fuzz");
    while (std::optional<PgnGame> game = reader.next())
        games.push_back(std::move(*game));
    std::fclose(file);
    return games;
}

void checkConversion(const PgnGame& game, bool onTheViewer)
{
    const Conversion conversion = convertGame(game, 1);
    if (!conversion.game)
        return;
    const std::string script = formatScript(conversion.game->script);
    const ScriptReplay replay = replayScript(script);
    if (!replay.error.empty() || replay.placement != finalPlacement(*conversion.game))
        std::abort();
    if (!onTheViewer || conversion.game->script.size() > maxViewerReplayEntries)
        return;
    const tovarune::ScriptPosition viewer = tovarune::replayToPlacement(script, 60);
    const std::string fen = fenOf(conversion.game->finalPosition);
    if (!viewer.placement || *viewer.placement != fen.substr(0, fen.find(' ')))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<PgnGame> games = readPgn(text);
    const std::vector<PgnGame> streamed = text.empty() ? games : readAsStream(text);
    if (streamed.size() != games.size())
        std::abort();
    for (std::size_t i = 0; i < games.size(); ++i)
        if (games[i].moves != streamed[i].moves || games[i].notes != streamed[i].notes ||
            games[i].introduction != streamed[i].introduction || games[i].result != streamed[i].result)
            std::abort();
    for (std::size_t i = 0; i < games.size(); ++i)
        checkConversion(games[i], i == 0);
    return 0;
}
