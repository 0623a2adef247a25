#include "tools/game/player_side.h"

#include <algorithm>
#include <vector>

#include "tools/game/printable_text.h"

namespace {

// A Latin letter with or without a diacritic (Latin-1 Supplement and Latin
// Extended-A) in lower case, as Unicode folds case: "É" and "é" alike, "Ł"
// and "ł"; "İ" is "i" and the long "ſ" an "s". Anything else as it is.
char32_t foldedLatin(char32_t point)
{
    if (point >= 0xC0 && point <= 0xDE && point != 0xD7)
        return point + 0x20;
    if (point == 0x130)
        return U'i';
    if (point == 0x17F)
        return U's';
    if (point == 0x178)
        return 0xFF;
    // Extended-A pairs each capital with the small letter after it.
    const bool evenCapitals = (point >= 0x100 && point <= 0x137) || (point >= 0x14A && point <= 0x177);
    const bool oddCapitals = (point >= 0x139 && point <= 0x148) || (point >= 0x179 && point <= 0x17E);
    if ((evenCapitals && point % 2 == 0) || (oddCapitals && point % 2 == 1))
        return point + 1;
    return point;
}

// Appends a code point below U+0800 as UTF-8.
void appendPoint(std::string& word, char32_t point)
{
    if (point < 0x80) {
        word += static_cast<char>(point);
        return;
    }
    word += static_cast<char>(0xC0 | (point >> 6));
    word += static_cast<char>(0x80 | (point & 0x3F));
}

// Words of a name as PGN tags write them: "Carlsen, Magnus", "Kasparov,G.",
// "DrNykterstein", in lower case. Bytes of UTF-8 letters stay inside their
// word; the Latin ones are folded too.
std::vector<std::string> nameWords(std::string_view text)
{
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const unsigned char byte = static_cast<unsigned char>(c);
        const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        // The letters folded are all two bytes long, from U+00C0 to U+017F.
        if (byte >= 0xC3 && byte <= 0xC5 && next >= 0x80 && next <= 0xBF) {
            appendPoint(word, foldedLatin(static_cast<char32_t>((byte & 0x1F) << 6 | (next & 0x3F))));
            ++i;
        } else if (byte >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) {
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
    const auto shown = [](const std::string& player) {
        return player.empty() ? std::string("unknown") : messageText(player);
    };
    return "White: " + shown(record.white) + ", Black: " + shown(record.black);
}

}  // namespace

PlayerSideFound sideOfPlayer(const GameRecord* record, std::string_view name)
{
    const std::string quoted = "--for '" + messageText(name) + "'";
    const std::vector<std::string> wanted = nameWords(name);
    if (wanted.empty())
        return {std::nullopt, "--for needs a player's name, not '" + messageText(name) + "'"};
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
