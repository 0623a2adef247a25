/*
 * Defines the option rows that several tools share, each group of rows under its own heading
 * constant. Each function returns a new vector, so a tool can join groups with joinRows and reword
 * one row with rowNamed without changing what another tool gets. Help and the manual page list
 * groups in order of their first row, so the order in which a tool joins these vectors sets that
 * layout.
 */
#include "tools/cli/option_groups.h"

#include <climits>

#include "scene/camera_view.h"

namespace {

// Grouping compares these headings by value, so rows share a heading only when it is spelled the
// same.
constexpr std::string_view GAME = "Game input";
constexpr std::string_view CAMERA = "Camera and side";
constexpr std::string_view OVERLAYS = "Captions and overlays";
constexpr std::string_view OUTPUT = "Output";
constexpr std::string_view OTHER = "Other";

}  // namespace

std::vector<OptionRow> gameInputRows()
{
    // --game is checked as a 64-bit whole number against 1..INT_MAX, so "0" or "3000000000" is
    // refused with the wants text.
    return {
        {.name = "--game", .group = GAME, .help = "the Nth game of a PGN file (default 1)",
         .need = ValueNeed::Required, .valueName = "N", .kind = ValueKind::Whole, .least = 1, .most = INT_MAX,
         .wants = "a whole number from 1"},
        {.name = "--data", .group = GAME,
         .help = "folder with models/, vertex.txt and fragment.txt (default: the working directory when it "
                 "holds models/, else the staged folder of the build the tool is in, else "
                 "../share/tovarune from the tool's folder when installed)",
         .need = ValueNeed::Required, .valueName = "DIR", .wants = "a folder", .example = "stage"},
    };
}

std::vector<OptionRow> cameraRows()
{
    // The choices are space-separated words matched exactly, and the bash completion offers them
    // after --camera.
    return {
        {.name = "--camera", .group = CAMERA,
         .help = "orbit, white, black, free or auto (the side of the player --for names; default: white for a "
                 "PGN game, the circling orbit for a move script)",
         .need = ValueNeed::Required, .valueName = "VIEW", .kind = ValueKind::Choice,
         .choices = "orbit white black free auto", .wants = "orbit, white, black, free or auto"},
        {.name = "--for", .group = CAMERA,
         .help = "show a PGN game from this player's side, found by name in the White and Black tags "
                 "(\"Carlsen\" finds \"Carlsen, Magnus\"); implies --camera auto",
         .need = ValueNeed::Required, .valueName = "NAME", .wants = "a player's name", .example = "Carlsen"},
        {.name = "--tilt", .group = CAMERA,
         .help = "how steeply the white and black views look down at the board, in degrees above it "
                 "(default: 55)",
         .need = ValueNeed::Required, .valueName = "DEGREES", .kind = ValueKind::Real, .least = MIN_TILT_DEGREES,
         .most = MAX_TILT_DEGREES, .wants = "degrees from 30 to 89"},
    };
}

std::vector<OptionRow> overlayRows()
{
    // negatable adds the "--no-" spelling, such as "--no-comments"; readOption refuses any value
    // given to a negated option.
    return {
        {.name = "--comments", .group = OVERLAYS, .help = "a PGN game's comments (default: on)", .negatable = true},
        {.name = "--arrows", .group = OVERLAYS,
         .help = "the coloured arrows and squares an annotated PGN game draws on the board ([%cal], [%csl]), "
                 "and an engine's better move (default: on)",
         .negatable = true},
        {.name = "--material", .group = OVERLAYS,
         .help = "beside each player's name, the pieces taken and the points ahead (an evaluation bar and the "
                 "clocks show whenever the game carries them; default: off)",
         .negatable = true},
    };
}

std::vector<OptionRow> outputRows()
{
    return {
        {.name = "--output", .shortName = "-o", .group = OUTPUT, .help = "where to write",
         .need = ValueNeed::Required, .valueName = "PATH", .wants = "a path", .example = "out.png"},
    };
}

std::vector<OptionRow> verboseRows()
{
    return {
        {.name = "--verbose", .shortName = "-v", .group = OTHER,
         .help = "show the viewer's start-up messages (on standard error)"},
    };
}

std::vector<OptionRow> helpRows()
{
    // readCommandLine flags --help and --version by name, and takenByTheReader lets these two
    // through without a tool applying them.
    return {
        {.name = "--help", .shortName = "-h", .group = OTHER, .help = "this text"},
        {.name = "--version", .group = OTHER, .help = "the program's name and version"},
    };
}
