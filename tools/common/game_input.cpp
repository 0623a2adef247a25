/*
 * Loads the game a tool shows from a path or from standard input, either as a move script or as a
 * PGN game converted into one. A .pgn path is read through readGame only as far as the game asked
 * for. Any other input is read whole under a size cap, and looksLikePgn then decides whether the
 * text is taken as a script or parsed as PGN. Each PGN path ends in convert, which pairs the
 * formatted script with a GameRecord.
 */
#include "tools/common/game_input.h"

#include "replay/script_text.h"
#include "tools/common/file_suffix.h"
#include "chess/game_conversion.h"
#include "chess/move_script.h"
#include "chess/pgn_file.h"
#include "tools/common/game_record_of.h"

namespace chess = tovarune::chess;

namespace {

// What is piped in may be a game database rather than a script.
constexpr std::size_t MAX_PIPED_BYTES = std::size_t{64} * 1024 * 1024;

bool hasPgnExtension(const std::string& path)
{
    return hasSuffix(path, ".pgn");
}

}  // namespace

bool looksLikePgn(const std::string& path, const std::string& text)
{
    if (hasPgnExtension(path))
        return true;
    // Steps past the three-byte prefix when the text opens with it, then past leading whitespace,
    // before the first character is examined.
    std::size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    start = text.find_first_not_of(" \t\r\n", start);
    if (start == std::string::npos)
        return false;
    if (text[start] == '[')
        return true;
    // Digits followed by '.' count as a move number: "12. e4" and "3..." pass, "e4" fails because
    // digits == start, and a text of digits alone fails because digits is npos.
    const std::size_t digits = text.find_first_not_of("0123456789", start);
    return digits != start && digits != std::string::npos && text[digits] == '.';
}

namespace {

GameInputResult convert(const chess::PgnGame& chosen, int game, const std::string& name)
{
    const chess::Conversion conversion = chess::convertGame(chosen, game);
    // A conversion error is prefixed with the input's name, giving one line such as "NAME: …".
    if (!conversion.game)
        return {std::nullopt, name + ": " + conversion.error};
    return {GameInput{chess::formatScript(conversion.game->script), gameRecordOf(chosen, *conversion.game)},
            {}};
}

}  // namespace

GameInputResult loadGameInput(const std::string& path, int game, bool allowEmpty)
{
    const std::string name = chess::inputName(path);
    // A database is read up to the game asked for, never held whole.
    if (hasPgnExtension(path)) {
        // game counts from 1 here too, as it does in the in-memory lookup below.
        const chess::PgnFileGame read = chess::readGame(path, static_cast<std::size_t>(game));
        if (!read.game)
            return {std::nullopt, read.error};
        return convert(*read.game, game, name);
    }
    const ScriptFile file =
        readScriptFile(path == "-" ? "/dev/stdin" : path, path == "-" ? MAX_PIPED_BYTES : MAX_SCRIPT_BYTES);
    if (!file.text) {
        // With allowEmpty, an empty script and no record stand in for a file that could not be
        // read.
        if (allowEmpty)
            return {GameInput{}, {}};
        return {std::nullopt, "no move script: " + file.error + " (give a PGN game or a move script, or "
                                                               "--allow-empty to record the starting position)"};
    }
    if (!looksLikePgn(path, *file.text))
        return {GameInput{*file.text, std::nullopt}, {}};
    const std::vector<chess::PgnGame> games = chess::readPgn(*file.text);
    // Games count from 1: in a file of 3 games, game 4 is refused and game 3 reads games[2].
    if (static_cast<std::size_t>(game) > games.size())
        return {std::nullopt, "game " + std::to_string(game) + " not found: " + name + " holds " +
                                  std::to_string(games.size()) + (games.size() == 1 ? " game" : " games")};
    return convert(games[static_cast<std::size_t>(game) - 1], game, name);
}
