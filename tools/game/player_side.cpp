#include "tools/game/player_side.h"

#include <algorithm>
#include <vector>

#include "tools/game/printable_text.h"

namespace {

// Words of a name as PGN tags write them: "Carlsen, Magnus", "Kasparov,G.",
// "DrNykterstein". Bytes of UTF-8 letters stay inside their word.
std::vector<std::string> nameWords(std::string_view text)
{
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) {
            word += c;
        } else if (c >= 'A' && c <= 'Z') {
            word += static_cast<char>(c - 'A' + 'a');
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

bool namesPlayer(const std::vector<std::string>& wanted, std::string_view tag)
{
    const std::vector<std::string> words = nameWords(tag);
    return std::all_of(wanted.begin(), wanted.end(), [&](const std::string& word) {
        return std::find(words.begin(), words.end(), word) != words.end();
    });
}

// The record's names are already printable; an unknown one is left empty.
std::string playersOf(const GameRecord& record)
{
    const auto shown = [](const std::string& player) { return player.empty() ? std::string("unknown") : player; };
    return "White: " + shown(record.white) + ", Black: " + shown(record.black);
}

}  // namespace

PlayerSideFound sideOfPlayer(const GameRecord* record, std::string_view name)
{
    const std::string quoted = "--for '" + printableText(name) + "'";
    const std::vector<std::string> wanted = nameWords(name);
    if (wanted.empty())
        return {std::nullopt, "--for needs a player's name, not '" + printableText(name) + "'"};
    if (record == nullptr)
        return {std::nullopt, quoted + ": a move script names no players; --for needs a PGN game"};
    const bool white = namesPlayer(wanted, record->white);
    const bool black = namesPlayer(wanted, record->black);
    if (white == black)
        return {std::nullopt, quoted + " names " + (white ? "both players" : "neither player") + " of the game (" +
                                  playersOf(*record) + ")"};
    return {white, {}};
}

std::string cameraForConflict(bool cameraAuto, bool otherCamera, std::string_view forPlayer)
{
    if (cameraAuto && forPlayer.empty())
        return "--camera auto films from the side of a player: name them with --for NAME";
    if (otherCamera && !forPlayer.empty())
        return "--for films from that player's side; it does not go with a --camera other than auto";
    return {};
}
