/*
 * Describes the converter's command-line options and turns the arguments into PgnToolOptions.
 * pgnRows joins shared row groups with the converter's own --list, --replay and --rate rows and
 * rewrites the help of --game, --analyse and --output for this tool. pgnOptionTable builds that
 * table once, and both parseCommandLine and usageText read it. parseCommandLine lets
 * readCommandLine check the arguments against the table, copies each given option into the
 * options, then refuses the combinations that no mode can serve.
 */
#include "tools/pgn/command_line.h"

#include "tools/cli/argument_reader.h"
#include "tools/cli/option_groups.h"

namespace tovarune {

namespace {

// The group that the three rows added here are filed under.
constexpr std::string_view CONVERSION = "Conversion";

std::vector<OptionRow> pgnRows()
{
    // The groups are joined in the order given; only the first row of gameInputRows is taken.
    std::vector<OptionRow> rows = joinRows({
        {gameInputRows().front()},
        {{.name = "--list", .group = CONVERSION,
          .help = "list the games instead: number, White, Black, Event and Result, separated by tabs, one game "
                  "per line"},
         {.name = "--replay", .group = CONVERSION,
          .help = "replay the move script SCRIPT ('-': standard input) as the viewer does, without a window, and "
                  "print the piece placement of the final position as in FEN (promoted pieces by their new kind)",
          .need = ValueNeed::Required, .valueName = "SCRIPT", .wants = "a file name", .example = "plan.txt"},
         {.name = "--rate", .group = CONVERSION,
          .help = "update ticks per second for --replay, above 0 and at most 1000 (default 60)",
          .need = ValueNeed::Required, .valueName = "N", .kind = ValueKind::Custom, .accepts = isTickRate,
          .wants = "a number of ticks per second above 0 and at most 1000", .example = "60"}},
        analysisRows(),
        outputRows(),
        helpRows(),
    });
    // rowNamed is assigned through, so it yields a row inside `rows`; these lines change the help
    // of rows that came from shared groups in this table only, after the join.
    rowNamed(rows, "--game").help = "convert the N-th game of the file, counted from 1 (default 1)";
    rowNamed(rows, "--analyse").help =
        "write the game back as PGN, keeping its tags, comments, glyphs and commands, with a UCI engine's "
        "evaluation in each move's comment ({[%eval 0.35]}, {[%eval #-3]}, from White's side), inaccuracies, "
        "mistakes and blunders marked $6, $2 and $4 where the move has no mark of its own, the better move as a "
        "blue arrow, and each side's accuracy as WhiteAccuracy and BlackAccuracy tags; answers are cached in "
        "$XDG_CACHE_HOME/tovarune (else ~/.cache/tovarune); --analyse=optional is the recorder's and the player's";
    rowNamed(rows, "--output").help =
        "write to PATH instead of standard output; a file is replaced only once the whole output is complete, "
        "keeping its mode; a symbolic link is followed; a device or FIFO is written to";
    return rows;
}

constexpr std::string_view HEAD = "Usage: tovarune-pgn [--game N] [--list] [-o OUT] [FILE|-]\n"
                                  "       tovarune-pgn --analyse [--engine PATH] [--analyse-time MS | --depth N]\n"
                                  "                    [--game N] [-o OUT] [FILE|-]\n"
                                  "       tovarune-pgn --replay SCRIPT [--rate N] [-o OUT]\n"
                                  "Turns a game of a PGN file into the move script the Tovarune viewer replays,\n"
                                  "writes it back with a chess engine's evaluations, or replays a move script\n"
                                  "and prints the position it ends on. FILE is the PGN file to read; '-' or no\n"
                                  "FILE reads standard input.\n";

constexpr std::string_view TAIL =
    "Castling becomes two entries (king, then rook); en passant two entries (the\n"
    "taken pawn steps back to the square it skipped, then is taken there);\n"
    "a promotion one entry ending in q, r, b or n.\n"
    "\n"
    "A game without a result (a cut-off file) converts with a warning.\n"
    "\n"
    "An engine must answer within 10 s beyond its search time (2 minutes a\n"
    "position with --depth), or the analysis ends with an error.\n"
    "\n"
    "Exit status: 0 on success, 1 when the game cannot be converted or analysed,\n"
    "the replay does not end on the board within 24 hours of ticks, or a file\n"
    "cannot be read or written, 2 for a bad command line. Nothing is written when\n"
    "the conversion or the analysis fails.\n";

}  // namespace

const OptionTable& pgnOptionTable()
{
    // A function-local static, so pgnRows runs once, on the first call, and the parser, the help
    // and later calls share that one table.
    static const OptionTable table{"tovarune-pgn", "FILE", "file", pgnRows()};
    return table;
}

CommandLine parseCommandLine(const std::vector<std::string_view>& arguments)
{
    // A reader error is passed on as it is, with no options.
    const ReadCommandLine read = readCommandLine(pgnOptionTable(), arguments);
    if (!read.error.empty())
        return {std::nullopt, read.error};
    PgnToolOptions options;
    options.help = read.help;
    options.version = read.version;
    // Only the first operand is taken as the PGN file; without one the default "-" stays.
    const bool haveInput = !read.operands.empty();
    if (haveInput)
        options.input = read.operands.front();
    // These record whether --game and --rate were given at all, since a given 1 or 60 cannot be
    // told apart from the defaults.
    bool haveGame = false;
    bool haveRate = false;
    for (const GivenOption& given : read.options) {
        // Analysis options are offered to applyAnalysisOption first; the ones it takes go no
        // further.
        if (applyAnalysisOption(given, options.analysis))
            continue;
        if (isOption(given, "--game")) {
            options.game = static_cast<int>(given.number);
            haveGame = true;
        } else if (isOption(given, "--list")) {
            options.list = true;
        } else if (isOption(given, "--output")) {
            options.output = given.value;
        } else if (isOption(given, "--replay")) {
            options.replay = given.value;
        } else if (isOption(given, "--rate")) {
            // parseTickRate's result is dereferenced without a check: the value must already be
            // one the row's isTickRate test accepts.
            options.ticksPerSecond = static_cast<float>(*parseTickRate(given.value));
            haveRate = true;
        } else {
            takenByTheReader(given);
        }
    }
    // Help and version come before every combination check, so "--help --replay x --list" still
    // prints the help.
    if (options.help || options.version)
        return {options, {}};
    // The converter writes the analysis or fails: there is no game shown without it.
    if (options.analysis.optional)
        return {std::nullopt, "--analyse=optional is for the recorder and the player; give --analyse"};
    // --replay reads only its script: "--replay plan.txt game.pgn" or "--replay plan.txt --game 2"
    // is refused here.
    if (!options.replay.empty() && (haveInput || haveGame || options.list))
        return {std::nullopt, "--replay takes no PGN file, --game or --list"};
    // haveRate rather than the value decides, so even "--rate 60" without --replay is refused.
    if (haveRate && options.replay.empty())
        return {std::nullopt, "--rate needs --replay"};
    if (options.analysis.analyse && (options.list || !options.replay.empty()))
        return {std::nullopt, "--analyse takes no --list or --replay"};
    // Conflicts among the analysis options themselves are checked last; the first message
    // analysisConflict gives is returned.
    if (const std::string conflict = analysisConflict(options.analysis); !conflict.empty())
        return {std::nullopt, conflict};
    return {options, {}};
}

std::string usageText()
{
    // HEAD and TAIL go to helpText together with the same table the parser reads, so the help
    // lists exactly the options parsed.
    return helpText(pgnOptionTable(), HEAD, TAIL);
}

}  // namespace tovarune
