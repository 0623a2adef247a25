/*
 * Builds the manual page of every Tovarune program by pairing each program's option table with a
 * block of prose. Each ManText gives, in order, a one-line summary, a synopsis, a description,
 * examples, a files section, an environment section, exit statuses and related pages. pageOf
 * renders one pair through manPage with the build's version. allManPages makes the five pages in a
 * fixed order: viewer, recorder, player, converter, benchmark. Each page keeps a pointer to its
 * table, so the tables must outlive the returned vector.
 */
#include "tools/man/man_pages.h"

#include "tools/bench/bench_options.h"
#include "tools/cli/man_page.h"
#include "tools/pgn/command_line.h"
#include "tools/play/play_options.h"
#include "tools/record/record_options.h"

namespace {

// The files section shared by the recorder and the player, which find their data folder by the
// search order described here. The viewer and the benchmark read from the working directory and
// give their own text.
constexpr std::string_view DATA_FILES =
    "A tool reads the models, shader sources and sample game from its data folder: the one --data names; "
    "else the working directory when it holds models/; else build/stage beside the program in a build tree; "
    "else the installed share folder, ../share/tovarune from the program's folder (/usr/share/tovarune for "
    "/usr/bin).\n"
    "  /usr/share/tovarune/models/       the generated .3ds models and their textures\n"
    "  /usr/share/tovarune/gameplan.txt  the sample game as a move script\n"
    "  /usr/share/tovarune/sample.pgn    the sample game\n"
    "  /usr/share/doc/tovarune/          the documentation";

// The environment section shared by the recorder, the player and the converter. The viewer and the
// benchmark pass an empty string instead.
constexpr std::string_view ENGINE_ENVIRONMENT =
    "PATH is searched for the engine (stockfish unless --engine names one).\n"
    "XDG_CACHE_HOME, else HOME/.cache, holds tovarune/analysis.tsv, the positions an engine has searched.\n"
    "TOVARUNE_ECO_TABLE names the PGN table of openings (default /usr/share/pgn-extract/eco.pgn).\n"
    "TMPDIR is where temporary files go (default /tmp).";

// The viewer's synopsis is the bare command and its environment entry is empty. Its files section
// names working-directory files instead of DATA_FILES.
constexpr ManText VIEWER = {
    "replay a chess game as an animated 3D scene",
    "tovarune",
    "Replays the move script gameplan.txt of the working directory as an animated 3D scene: pieces slide from "
    "square to square, captured pieces shrink away, and the camera circles the board, with a shadow map, a "
    "reflection of the pieces in a translucent board, a sky box and a frame-rate read-out.\n"
    "The viewer reads everything from its working directory: gameplan.txt, the shader sources vertex.txt and "
    "fragment.txt, and the folder models. Installed, tovarune-viewer starts it in the share folder; a move "
    "script holds one move a line, source square then destination square (e2 e4), with a piece letter after "
    "the destination for a promotion (e7 e8q).\n"
    "Keys: Escape quits, F2 toggles full screen.",
    "Watch the sample game as installed:\n"
    "  tovarune-viewer\n"
    "Watch a game of your own:\n"
    "  mkdir mygame && cd mygame && cp -r /usr/share/tovarune/. .\n"
    "  tovarune-pgn -o gameplan.txt game.pgn && tovarune",
    "  gameplan.txt        the move script replayed\n"
    "  vertex.txt, fragment.txt  the shader sources\n"
    "  models/             the .3ds models and their textures\n"
    "  /usr/share/tovarune/  the installed copies of all of these",
    "",
    "0 when the window is closed; 1 when a file it needs is missing or unreadable.",
    "tovarune-play(1), tovarune-record(1), tovarune-pgn(1), tovarune-bench(1)",
};

// The synopsis holds two forms separated by a newline: recording a whole replay, and taking one
// still with --still. The exit statuses 130 and 143 follow the shell convention of 128 plus the
// signal number (SIGINT 2, SIGTERM 15).
constexpr ManText RECORDER = {
    "record a chess game's 3D replay to a video, GIF or still",
    "tovarune-record [GAME] [OPTIONS]\ntovarune-record [GAME] --still SECONDS OUT.png [OPTIONS]",
    "Records the replay of a chess game as the viewer shows it, to an MP4 video (through ffmpeg), an animated "
    "GIF, numbered PNG frames or one still picture, with the game's captions, comments, a study's arrows, an "
    "engine's evaluation bar and the players' clocks drawn over it.\n"
    "GAME is a PGN file (converted in memory; --game picks one of several), a move script, or - for standard "
    "input; without it, gameplan.txt in the data folder. A PGN game is shown as chess boards show one: each move "
    "in the same short time, then the position it reached at rest; a move script at the pace of its pieces.\n"
    "Output is written under a temporary name beside the output path and renamed when complete; on an error, "
    "Ctrl-C or SIGTERM nothing is left there. It needs an X display; without one, run it under xvfb-run.",
    "Record a game to a video:\n"
    "  tovarune-record game.pgn -o game.mp4\n"
    "A still three seconds in, small:\n"
    "  tovarune-record game.pgn --still 3 shot.png --size 320x180\n"
    "Without a display:\n"
    "  xvfb-run -a tovarune-record game.pgn -o game.mp4\n"
    "With an engine's evaluation bar:\n"
    "  tovarune-record game.pgn --analyse -o game.mp4",
    DATA_FILES,
    ENGINE_ENVIRONMENT,
    "0 written; 1 failed; 2 bad arguments; 130 or 143 stopped by SIGINT or SIGTERM.",
    "tovarune(1), tovarune-play(1), tovarune-pgn(1), ffmpeg(1), stockfish(6)",
};

// The key list in the description is indented with spaces so each key lines up in a column.
constexpr ManText PLAYER = {
    "play through a chess game in a 3D window",
    "tovarune-play [GAME] [OPTIONS]",
    "Plays a chess game in the viewer's window, with keys to pause, step through the moves, change the pace and "
    "the camera, and the moves listed beside the board. GAME is a PGN file (converted in memory), a move script, "
    "or - for standard input; without it, gameplan.txt of the data folder.\n"
    "Keys:\n"
    "  Space        pause / play\n"
    "  Right, Left  the next move / the position after the previous one\n"
    "  Home, End    the start / the final position\n"
    "  0-9, Enter   the position after White's move of that number\n"
    "  Up, Down     faster / slower (also + and -)\n"
    "  C            camera: orbit, White's side, Black's side, free\n"
    "  F            the other side's view\n"
    "  L, H         show / hide the moves, the keys\n"
    "  F2           full screen\n"
    "  Escape       quit",
    "Play a game from a file manager's \"Open with\", or:\n"
    "  tovarune-play game.pgn\n"
    "The third game of a file, seen from the side of the player named:\n"
    "  tovarune-play games.pgn --game 3 --for Carlsen",
    DATA_FILES,
    ENGINE_ENVIRONMENT,
    "0 when the window is closed; 1 when the game or the data cannot be read; 2 bad arguments.",
    "tovarune(1), tovarune-record(1), tovarune-pgn(1)",
};

// The synopsis has three forms: convert, analyse and replay. The files section is empty because
// the converter reads only the file it is given.
constexpr ManText CONVERTER = {
    "convert a PGN game to Tovarune's move script, or analyse it with an engine",
    "tovarune-pgn [--game N] [--list] [-o OUT] [FILE|-]\n"
    "tovarune-pgn --analyse [--engine PATH] [--analyse-time MS | --depth N] [--game N] [-o OUT] [FILE|-]\n"
    "tovarune-pgn --replay SCRIPT [--rate N] [-o OUT]",
    "Turns a game of a PGN file into the move script the Tovarune viewer replays, writes it back with a chess "
    "engine's evaluations, or replays a move script and prints the position it ends on. FILE is the PGN file to "
    "read; - or no FILE reads standard input.\n"
    "Castling becomes two entries (king, then rook); en passant two entries (the taken pawn steps back to the "
    "square it skipped, then is taken there); a promotion one entry ending in q, r, b or n. A game without a "
    "result (a cut-off file) converts with a warning.",
    "List the games of a file, then convert the third:\n"
    "  tovarune-pgn --list games.pgn\n"
    "  tovarune-pgn --game 3 -o gameplan.txt games.pgn\n"
    "Write a game back with Stockfish's evaluations:\n"
    "  tovarune-pgn --analyse --game 3 -o analysed.pgn games.pgn",
    "",
    ENGINE_ENVIRONMENT,
    "0 written; 1 failed (a file unreadable, an illegal move, an engine that failed); 2 bad arguments.",
    "tovarune(1), tovarune-record(1), tovarune-play(1), pgn-extract(1), stockfish(6)",
};

// The examples section is a single indented command with no lead-in line. The environment section
// is empty.
constexpr ManText BENCHMARK = {
    "time the Tovarune viewer's start-up and frames",
    "tovarune-bench [OPTIONS]",
    "Times the viewer's start-up and frame path in a 1024x768 window and prints a table and one line starting "
    "with BENCH for scripts. Run it in the staged folder (build/stage, or the installed share folder) or name "
    "that folder with --data.",
    "  tovarune-bench --data /usr/share/tovarune",
    "  models/, gameplan.txt, vertex.txt, fragment.txt  read from the working directory or --data",
    "",
    "0 measured; 1 the data missing or a window that did not start; 2 bad arguments.",
    "tovarune(1)",
};

// The viewer takes no options, so its table names only the tool and leaves the other fields empty.
const OptionTable& viewerTable()
{
    // A function-local static, so the address stored in ManPageFile::table stays valid for the
    // rest of the program.
    static const OptionTable table{"tovarune", "", "", {}};
    return table;
}

ManPageFile pageOf(const OptionTable& table, const ManText& text)
{
    // The file name is the tool name plus ".1"; for example, "tovarune-record" becomes
    // "tovarune-record.1".
    return {std::string(table.tool) + ".1", &table, manPage(table, text, TOVARUNE_VERSION)};
}

}  // namespace

std::vector<ManPageFile> allManPages()
{
    // The order of this list is the order of the returned pages.
    return {pageOf(viewerTable(), VIEWER), pageOf(recordOptionTable(), RECORDER), pageOf(playOptionTable(), PLAYER),
            pageOf(tovarune::pgnOptionTable(), CONVERTER), pageOf(benchOptionTable(), BENCHMARK)};
}
