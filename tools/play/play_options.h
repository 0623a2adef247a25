#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/cli/analysis_options.h"
#include "tools/cli/option_table.h"
#include "tools/cli/pace_options.h"
#include "scene/camera_view.h"
#include "tools/play/camera_choice.h"

// What the player was asked for on its command line.
struct PlayOptions {
    std::string input;       // a PGN game or a move script; empty: gameplan.txt in the data folder
    int game = 1;            // which game of a PGN file
    std::string dataFolder;  // models and shaders; empty: found as the usage text says
    bool verbose = false;    // the viewer's start-up messages shown
    bool help = false;
    bool version = false;
    PaceRequest pace;                   // --move-time, --pause, --speed
    std::optional<PlayerCamera> camera;  // unset: White's side for a PGN game, else the orbit
    std::string forPlayer;               // --for NAME: from that player's side (--camera auto)
    float tilt = DEFAULT_TILT_DEGREES;   // how steeply the white and black views look down
    AnalysisOptions analysis;            // an engine's evaluations, judgements and better moves shown
    bool comments = true;                // the game's comments shown and marked in the move list
    bool arrows = true;                  // an annotated game's arrows and squares; a move script has none
};

struct ParsedPlayOptions {
    std::optional<PlayOptions> options;
    std::string error;  // set when the arguments make no sense
};

// The player's options, for its parser, its help and its tests.
const OptionTable& playOptionTable();

// Reads the arguments that follow the program name.
ParsedPlayOptions parsePlayOptions(const std::vector<std::string_view>& arguments);

std::string playUsageText();
