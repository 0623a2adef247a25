#include "tools/play/player_text.h"

namespace {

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
    std::string about;
    if (known(record->white) || known(record->black))
        about = (known(record->white) ? record->white : "?") + " \u2013 " +
                (known(record->black) ? record->black : "?");
    if (known(record->event))
        about += (about.empty() ? "" : ", ") + record->event;
    return about.empty() ? title : title + " \u2014 " + about;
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
