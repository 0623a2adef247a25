#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The fourteen model files of the viewer, relative to its working directory,
// in the order start-up loads them. The board set-up, the model generator
// and the benchmark all read this one list.
enum ModelFile : std::size_t {
    CHESSBOARD_MODEL,
    SKY_BOX_MODEL,
    BLACK_PAWN_MODEL,
    WHITE_PAWN_MODEL,
    BLACK_ROOK_MODEL,
    WHITE_ROOK_MODEL,
    BLACK_KNIGHT_MODEL,
    WHITE_KNIGHT_MODEL,
    BLACK_BISHOP_MODEL,
    WHITE_BISHOP_MODEL,
    BLACK_KING_MODEL,
    WHITE_KING_MODEL,
    BLACK_QUEEN_MODEL,
    WHITE_QUEEN_MODEL,
    MODEL_FILE_COUNT
};

inline constexpr std::string_view MODEL_FOLDER = "models/";

inline constexpr std::array<const char*, MODEL_FILE_COUNT> MODEL_FILES = {
    "models/chessboard.3ds", "models/skybox.3ds",   "models/b_pawn.3ds",   "models/w_pawn.3ds",
    "models/b_castle.3ds",   "models/w_castle.3ds", "models/b_knight.3ds", "models/w_knight.3ds",
    "models/b_bishop.3ds",   "models/w_bishop.3ds", "models/b_king.3ds",   "models/w_king.3ds",
    "models/b_queen.3ds",    "models/w_queen.3ds",
};

// A model's file name inside the models folder, as the generator writes it.
constexpr std::string_view modelFileName(ModelFile model)
{
    return std::string_view(MODEL_FILES[model]).substr(MODEL_FOLDER.size());
}
