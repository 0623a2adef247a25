/*
 * Sets up the starting position: each model file is loaded once through the given loader, and
 * every piece is made on the heap, given its rank, file and world position from squareCoordinate,
 * and appended to its colour's list. The pieces, board, sky box and camera are allocated here and
 * left for the caller to free. The promotion arrays follow the order q, r, b, n in which move
 * reading indexes them.
 */
#include "scene/build_board.h"

#include <array>

#include "scene/board_geometry.h"
#include "scene/model_files.h"

namespace {

Piece* placePiece(Model* model, int rank, char file)
{
    auto* piece = new Piece(model);
    piece->row = rank;
    piece->column = static_cast<signed char>(file);
    // Example: a white pawn on e2 sits at squareCoordinate(1) along x and squareCoordinate(4)
    // along z, with y 0, the field's top surface.
    piece->position = {squareCoordinate(rank - 1), 0, squareCoordinate(file - 'a')};
    piece->startPosition = piece->position;
    return piece;
}

}  // namespace

void buildBoard(Scene& scene, const ModelLoader& loadModel)
{
    scene.blackPieces.clear();
    scene.whitePieces.clear();
    scene.camera = new OrbitCamera{0, 30, 10, 25};

    // Each model is loaded once and shared by every piece drawn with it.
    std::array<Model*, MODEL_FILE_COUNT> models{};
    for (std::size_t i = 0; i < MODEL_FILE_COUNT; ++i)
        models[i] = loadModel(MODEL_FILES[i]);

    for (int i = 0; i < 8; ++i) {
        const char file = static_cast<char>('a' + i);
        scene.whitePieces.push_back(placePiece(models[WHITE_PAWN_MODEL], 2, file));
        scene.blackPieces.push_back(placePiece(models[BLACK_PAWN_MODEL], 7, file));
    }

    struct BackRankPiece {
        ModelFile model;
        int rank;
        char file;
        bool white;
    };
    // Each list holds its eight pawns first, then its back-rank pieces in this table's order.
    const BackRankPiece backRanks[] = {
        {WHITE_ROOK_MODEL, 1, 'a', true},    {WHITE_ROOK_MODEL, 1, 'h', true},
        {BLACK_ROOK_MODEL, 8, 'a', false},   {BLACK_ROOK_MODEL, 8, 'h', false},
        {WHITE_KNIGHT_MODEL, 1, 'b', true},  {WHITE_KNIGHT_MODEL, 1, 'g', true},
        {BLACK_KNIGHT_MODEL, 8, 'b', false}, {BLACK_KNIGHT_MODEL, 8, 'g', false},
        {WHITE_BISHOP_MODEL, 1, 'c', true},  {WHITE_BISHOP_MODEL, 1, 'f', true},
        {BLACK_BISHOP_MODEL, 8, 'c', false}, {BLACK_BISHOP_MODEL, 8, 'f', false},
        {WHITE_QUEEN_MODEL, 1, 'd', true},   {BLACK_QUEEN_MODEL, 8, 'd', false},
        {WHITE_KING_MODEL, 1, 'e', true},    {BLACK_KING_MODEL, 8, 'e', false},
    };
    for (const BackRankPiece& p : backRanks)
        (p.white ? scene.whitePieces : scene.blackPieces).push_back(placePiece(models[p.model], p.rank, p.file));

    // Only the 32 pieces are scaled here; the board and sky box are not.
    for (Piece* piece : scene.whitePieces)
        piece->scale = PIECE_SCALE;
    for (Piece* piece : scene.blackPieces)
        piece->scale = PIECE_SCALE;

    scene.board = new Piece(models[CHESSBOARD_MODEL]);
    scene.skyBox = new Piece(models[SKY_BOX_MODEL]);

    scene.promotionModels.white = {models[WHITE_QUEEN_MODEL], models[WHITE_ROOK_MODEL], models[WHITE_BISHOP_MODEL],
                                   models[WHITE_KNIGHT_MODEL]};
    scene.promotionModels.black = {models[BLACK_QUEEN_MODEL], models[BLACK_ROOK_MODEL], models[BLACK_BISHOP_MODEL],
                                   models[BLACK_KNIGHT_MODEL]};
}
