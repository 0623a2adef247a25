#include "tools/game/game_input.h"

#include "replay/script_text.h"
#include "tools/process/file_suffix.h"
#include "chess/game_conversion.h"
#include "chess/move_script.h"
#include "chess/pgn_file.h"
#include "tools/game/game_record_of.h"
#include "tools/game/opening_table.h"

namespace chess = tovarune::chess;

namespace {

// What is piped in may be a game database rather than a script.
constexpr std::size_t MAX_PIPED_BYTES = std::size_t{64} * 1024 * 1024;

// Where the first token lies past a byte order mark, blanks, comments ("{...}"
// and ";" to the line's end) and escape lines ("%" opening a line); npos
// when nothing follows them. `skipped` tells whether any were there.
std::size_t firstToken(const std::string& text, bool& skipped)
{
    std::size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    const std::size_t start = at;
    skipped = false;
    while (at < text.size()) {
        const char c = text[at];
        const bool lineStart = at == start || text[at - 1] == '\n' || text[at - 1] == '\r';
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++at;
            continue;
        }
        if (c == ';' || (c == '%' && lineStart))
            at = text.find_first_of("\r\n", at);
        else if (c == '{')
            at = text.find('}', at);
        else
            return at;
        skipped = true;
        if (at == std::string::npos)
            break;
        ++at;
    }
    return std::string::npos;
}

}  // namespace

bool looksLikePgn(const std::string& path, const std::string& text)
{
    if (hasSuffix(path, ".pgn"))
        return true;
    bool skipped = false;
    const std::size_t start = firstToken(text, skipped);
    // Only PGN has comments; with nothing after them it holds no game.
    if (skipped || start == std::string::npos)
        return skipped;
    if (text[start] == '[')
        return true;
    const std::size_t digits = text.find_first_not_of("0123456789", start);
    return digits != start && digits != std::string::npos && text[digits] == '.';
}

namespace {

GameInputResult convert(const chess::PgnGame& chosen, int game, const std::string& name)
{
    const chess::Conversion conversion = chess::convertGame(chosen, game);
    if (!conversion.game)
        return {std::nullopt, name + ": " + conversion.error};
    GameRecord record = gameRecordOf(chosen, *conversion.game);
    record.opening = openingLine(openingTable(), chosen, *conversion.game);
    return {GameInput{chess::formatScript(conversion.game->script), std::move(record), conversion.game->start,
                      conversion.game->moves},
            {}};
}

}  // namespace

GameInputResult loadGameInput(const std::string& path, int game, MissingScript missing)
{
    const std::string name = chess::inputName(path);
    // A database is read up to the game asked for, never held whole.
    if (hasSuffix(path, ".pgn")) {
        const chess::PgnFileGame read = chess::readGame(path, static_cast<std::size_t>(game));
        if (!read.game)
            return {std::nullopt, read.error};
        return convert(*read.game, game, name);
    }
    const ScriptFile file =
        readScriptFile(path == "-" ? "/dev/stdin" : path, path == "-" ? MAX_PIPED_BYTES : MAX_SCRIPT_BYTES);
    if (!file.text) {
        if (missing == MissingScript::StartingPosition)
            return {GameInput{}, {}};
        const std::string option =
            missing == MissingScript::RefusedNamingAllowEmpty ? ", or --allow-empty to record the starting position" : "";
        return {std::nullopt, "no move script: " + file.error + " (give a PGN game or a move script" + option + ")"};
    }
    if (!looksLikePgn(path, *file.text))
        return {GameInput{*file.text, std::nullopt, {}, {}}, {}};
    const chess::PgnFileGame read = chess::gameOfText(*file.text, name, static_cast<std::size_t>(game));
    if (!read.game)
        return {std::nullopt, read.error};
    return convert(*read.game, game, name);
}
