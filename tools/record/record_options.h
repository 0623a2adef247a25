#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scene/camera_view.h"
#include "tools/cli/analysis_options.h"
#include "tools/cli/option_table.h"
#include "tools/cli/pace_options.h"
#include "tools/presentation/replay_limits.h"

// What the recorder was asked for on its command line.
struct RecordOptions {
    std::string input;  // a PGN game or a move script; empty: gameplan.txt in the data folder
    int game = 1;       // which game of a PGN file
    std::string dataFolder;  // models and shaders; empty: found as the usage text says
    std::string output = "replay.mp4";
    double ticksPerSecond = 30;
    int width = 1024;
    int height = 768;
    double startSeconds = 0;
    std::optional<double> endSeconds;
    std::optional<double> stillSeconds;  // set: one PNG at that moment instead of a recording
    std::string stillPath;
    PaceRequest pace;  // unset parts follow the game: move by move for PGN
    std::optional<CameraView> camera;  // unset: from White's side for a PGN game, the orbit for a script
    std::string forPlayer;             // --for NAME: from that player's side (--camera auto)
    float tilt = DEFAULT_TILT_DEGREES;  // how steeply the white and black views look down
    std::optional<int> fromMove;
    std::optional<int> toMove;
    std::optional<bool> captions;  // unset: on for a PGN game, off for a bare script
    std::optional<bool> marks;     // likewise
    bool comments = true;          // the game's comments and introduction, with the captions
    bool material = false;  // each side's taken pieces and points ahead beside its name
    bool arrows = true;            // an annotated game's arrows and squares; a move script has none
    bool fpsOverlay = false;
    int drawnScale = 1;  // --quality high: frames drawn twice as large each way and shrunk, for smooth edges
    bool allowEmpty = false;
    int jobs = 1;  // processes that each record a part of the frames
    std::optional<std::pair<int64_t, int64_t>> frames;  // first and last frame number recorded
    bool verbose = false;  // the viewer's start-up messages shown
    bool help = false;
    bool version = false;
    AnalysisOptions analysis;  // an engine's evaluations, judgements and better moves shown
};

struct ParsedOptions {
    std::optional<RecordOptions> options;
    std::string error;  // set when the arguments make no sense
};

inline constexpr int MIN_FRAME_SIDE = 16;
inline constexpr int MAX_FRAME_SIDE = 8192;
inline constexpr int MAX_JOBS = 16;
inline constexpr int MAX_COUNT = 100000;  // of a move number

// The recorder's options, for its parser, its help and its tests.
const OptionTable& recordOptionTable();

// Reads the arguments that follow the program name.
ParsedOptions parseRecordOptions(const std::vector<std::string_view>& arguments);

std::string recordUsageText();
