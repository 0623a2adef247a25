#pragma once

#include <array>

// The fourteen model files start-up loads (buildBoard), relative to the
// working directory.
inline constexpr std::array<const char*, 14> MODEL_FILES = {
    "models/chessboard.3ds", "models/skybox.3ds",   "models/b_pawn.3ds",   "models/w_pawn.3ds",
    "models/b_castle.3ds",   "models/w_castle.3ds", "models/b_knight.3ds", "models/w_knight.3ds",
    "models/b_bishop.3ds",   "models/w_bishop.3ds", "models/b_king.3ds",   "models/w_king.3ds",
    "models/b_queen.3ds",    "models/w_queen.3ds",
};

struct RawLoad {
    double parseMs = 0;   // lib3ds_file_load of every model file
    double decodeMs = 0;  // ilLoadImage of every image their materials name, each once
    int models = 0;       // files lib3ds read
    int images = 0;       // images DevIL decoded
};

// The least work start-up must do with the same libraries, without GL:
// parse the models and decode their images. Needs ilInit first.
RawLoad loadRaw();
