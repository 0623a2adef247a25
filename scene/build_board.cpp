#include "scene/build_board.h"

namespace {

Piece* placePiece(Model* model, int rank, char file)
{
    auto* piece = new Piece(model);
    piece->row = rank;
    piece->column = static_cast<signed char>(file);
    piece->position = {squareCoordinate(rank - 1), 0, squareCoordinate(file - 'a')};
    piece->startPosition = piece->position;
    return piece;
}

}  // namespace

void buildBoard(Scene& scene, ModelLoader loadModel)
{
    scene.blackPieces.clear();
    scene.whitePieces.clear();
    scene.camera = new OrbitCamera{0, 30, 10, 25};

    Model* chessboard = loadModel("models/chessboard.3ds");
    Model* skybox = loadModel("models/skybox.3ds");
    Model* blackPawn = loadModel("models/b_pawn.3ds");
    Model* whitePawn = loadModel("models/w_pawn.3ds");
    Model* blackRook = loadModel("models/b_castle.3ds");
    Model* whiteRook = loadModel("models/w_castle.3ds");
    Model* blackKnight = loadModel("models/b_knight.3ds");
    Model* whiteKnight = loadModel("models/w_knight.3ds");
    Model* blackBishop = loadModel("models/b_bishop.3ds");
    Model* whiteBishop = loadModel("models/w_bishop.3ds");
    Model* blackKing = loadModel("models/b_king.3ds");
    Model* whiteKing = loadModel("models/w_king.3ds");
    Model* blackQueen = loadModel("models/b_queen.3ds");
    Model* whiteQueen = loadModel("models/w_queen.3ds");

    for (int i = 0; i < 8; ++i) {
        const char file = static_cast<char>('a' + i);
        scene.whitePieces.push_back(placePiece(whitePawn, 2, file));
        scene.blackPieces.push_back(placePiece(blackPawn, 7, file));
    }

    struct BackRankPiece {
        Model* model;
        int rank;
        char file;
        bool white;
    };
    const BackRankPiece backRanks[] = {
        {whiteRook, 1, 'a', true},    {whiteRook, 1, 'h', true},
        {blackRook, 8, 'a', false},   {blackRook, 8, 'h', false},
        {whiteKnight, 1, 'b', true},  {whiteKnight, 1, 'g', true},
        {blackKnight, 8, 'b', false}, {blackKnight, 8, 'g', false},
        {whiteBishop, 1, 'c', true},  {whiteBishop, 1, 'f', true},
        {blackBishop, 8, 'c', false}, {blackBishop, 8, 'f', false},
        {whiteQueen, 1, 'd', true},   {blackQueen, 8, 'd', false},
        {whiteKing, 1, 'e', true},    {blackKing, 8, 'e', false},
    };
    for (const BackRankPiece& p : backRanks)
        (p.white ? scene.whitePieces : scene.blackPieces).push_back(placePiece(p.model, p.rank, p.file));

    for (Piece* piece : scene.whitePieces)
        piece->scale = 1.2f;
    for (Piece* piece : scene.blackPieces)
        piece->scale = 1.2f;

    scene.board = new Piece(chessboard);
    scene.skyBox = new Piece(skybox);

    scene.promotionModels.white = {whiteQueen, whiteRook, whiteBishop, whiteKnight};
    scene.promotionModels.black = {blackQueen, blackRook, blackBishop, blackKnight};
}
