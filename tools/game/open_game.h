#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/cli/analysis_options.h"
#include "tools/engine/game_analysis.h"
#include "tools/game/game_input.h"

// What a tool's command line asks of the game it shows.
struct GameRequest {
    std::string dataFolder;  // --data; empty: found as findDataFolder finds it
    std::string input;       // GAME; empty: gameplan.txt in the data folder
    int game = 1;            // the game of a PGN file
    MissingScript missing = MissingScript::Refused;
    // Set when the input is read again later: an input that gives its bytes
    // once (a pipe, a terminal) is refused, this saying why.
    std::string readAgainBecause;
    std::string forPlayer;    // --for NAME: the game seen from that player's side
    AnalysisOptions analysis;  // an engine's analysis when analysis.analyse
    // The stop signals' handlers only while the engine runs, for a tool that
    // otherwise goes as signals take it.
    bool stopSignalsWhileAnalysing = false;
    std::string_view program;  // names the tool in warnings
};

// Where opening the game failed; each tool words some failures its own way.
enum class GameOpenStep { Input, Player, Analysis };

struct OpenedGame {
    std::optional<GameInput> game;  // unset when it could not be opened
    std::string dataFolder;
    std::string inputPath;
    std::optional<bool> playerIsWhite;  // with --for: whether the named player had White
    std::optional<tovarune::engine::GameAnalysis> analysis;  // already in the game's record
    std::string error;        // why, when there is no game
    int status = 0;           // the exit status that goes with the error
    int stopSignal = 0;       // the stop signal that ended the analysis, or 0
    GameOpenStep failedAt = GameOpenStep::Input;
};

// Finds the data folder and the game, reads it once (a PGN game converted
// in memory), finds the side of the player --for names and has the engine
// analyse the game when asked, its warnings on standard error. A game that
// cannot be read is status 1, a refused input or name 2, a failed analysis
// the analysis's own status.
OpenedGame openGame(const GameRequest& request);
