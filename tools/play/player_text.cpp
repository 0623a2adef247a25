#include "tools/play/player_text.h"

#include "tools/game/printable_text.h"

namespace {

// A window manager shows a title's start in a bar: each name is kept to a
// part of it, so both players show, and the whole to what a bar holds.
constexpr std::size_t NAME_CHARACTERS = 40;
constexpr std::size_t TITLE_CHARACTERS = 80;

// PGN writes "?" for a tag nobody knew.
bool known(const std::string& tag)
{
    return !tag.empty() && tag != "?";
}

}  // namespace

std::string playerWindowTitle(const GameRecord* record)
{
    std::string title = "Tovarune";
    if (record == nullptr)
        return title;
    const auto shown = [](const std::string& tag) { return shortenedText(tag, NAME_CHARACTERS); };
    std::string about;
    if (known(record->white) || known(record->black))
        about = (known(record->white) ? shown(record->white) : "?") + " \u2013 " +
                (known(record->black) ? shown(record->black) : "?");
    if (known(record->event))
        about += (about.empty() ? "" : ", ") + shown(record->event);
    return about.empty() ? title : shortenedText(title + " \u2014 " + about, TITLE_CHARACTERS);
}

Card keysCard()
{
    return {CardKind::Title,
            {"Keys",
             "Space  pause / play",
             "\u2192  the next move, then stop    \u2190  back one move",
             "Home End  start / final position",
             "12 Enter  after White's move 12    click a move: after it",
             "\u2191 \u2193 + \u2212  faster / slower",
             "C  camera: orbit, White, Black, free (drag, wheel)",
             "F  the other side    L  the moves",
             "H  these keys    F2  full screen    Esc  quit"}};
}
