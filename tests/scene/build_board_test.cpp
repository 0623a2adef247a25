/*
 * Runs buildBoard against a fake loader and checks the scene it builds: which model files load and
 * in what order, the order and starting squares of both colours' pieces, their positions from
 * squareCoordinate, the promotion model tables, and the board, sky box and camera. The fixture
 * clears the shared record of loaded paths and then rebuilds the scene before each test, so every
 * test sees paths indexed from zero. fakeLoad and modelLoadedFrom agree on identity: the n-th load
 * returns the address of the n-th byte, so a model pointer can be matched back to the path that
 * produced it.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "scene/board_geometry.h"
#include "scene/build_board.h"

namespace {

// Fake models: each load returns a distinct address and records the path.
std::vector<std::string> loadedPaths;
// One byte per load, so buildBoard must load no more than the fourteen models checked below for
// the returned addresses to stay inside this array.
char fakeModels[14];

Model* fakeLoad(const char* path)
{
    loadedPaths.emplace_back(path);
    // These tests only compare the address, as a token for the model; index size() - 1 is the slot
    // of the path just recorded.
    return reinterpret_cast<Model*>(&fakeModels[loadedPaths.size() - 1]);
}

Model* modelLoadedFrom(const std::string& path)
{
    for (std::size_t i = 0; i < loadedPaths.size(); ++i)
        if (loadedPaths[i] == path)
            return reinterpret_cast<Model*>(&fakeModels[i]);
    // A path never loaded gives null, which then fails to match any piece's model.
    return nullptr;
}

std::vector<std::string> squaresOf(const std::list<Piece*>& pieces)
{
    std::vector<std::string> squares;
    for (const Piece* p : pieces)
        squares.push_back(std::string(1, static_cast<char>(p->column)) + std::to_string(p->row));
    return squares;
}

class BuildBoard : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared first because loadedPaths outlives each test; without this the indices used by
        // modelLoadedFrom would shift from one test to the next.
        loadedPaths.clear();
        buildBoard(scene, fakeLoad);
    }
    Scene scene;
};

}  // namespace

TEST_F(BuildBoard, LoadsTheFourteenModelsInOrder)
{
    const std::vector<std::string> expected = {
        "models/chessboard.3ds", "models/skybox.3ds", "models/b_pawn.3ds", "models/w_pawn.3ds",
        "models/b_castle.3ds", "models/w_castle.3ds", "models/b_knight.3ds", "models/w_knight.3ds",
        "models/b_bishop.3ds", "models/w_bishop.3ds", "models/b_king.3ds", "models/w_king.3ds",
        "models/b_queen.3ds", "models/w_queen.3ds"};
    EXPECT_EQ(loadedPaths, expected);
}

TEST_F(BuildBoard, PlacesThePiecesInListOrder)
{
    // Pawns come first, then pieces in pairs from the corners inward, with queen and then king
    // last; later tests rely on this when they take back() and the second-last entry.
    EXPECT_EQ(squaresOf(scene.whitePieces),
              (std::vector<std::string>{"a2", "b2", "c2", "d2", "e2", "f2", "g2", "h2", "a1", "h1", "b1", "g1", "c1",
                                        "f1", "d1", "e1"}));
    EXPECT_EQ(squaresOf(scene.blackPieces),
              (std::vector<std::string>{"a7", "b7", "c7", "d7", "e7", "f7", "g7", "h7", "a8", "h8", "b8", "g8", "c8",
                                        "f8", "d8", "e8"}));
    for (const auto* pieces : {&scene.whitePieces, &scene.blackPieces})
        for (const Piece* p : *pieces) {
            EXPECT_TRUE(p->inPlay);
            EXPECT_FALSE(p->moving);
            EXPECT_FALSE(p->vanishing);
            EXPECT_EQ(p->scale, 1.2f);
            // Row is 1-based, so row 1 maps to index 0 along x; the column letter minus 'a' gives
            // index 0 to 7 along z.
            EXPECT_EQ(p->position.x, squareCoordinate(p->row - 1));
            EXPECT_EQ(p->position.y, 0.0f);
            EXPECT_EQ(p->position.z, squareCoordinate(p->column - 'a'));
            EXPECT_EQ(p->startPosition.x, p->position.x);
            EXPECT_EQ(p->startPosition.z, p->position.z);
        }
}

TEST_F(BuildBoard, GivesEachPieceTheModelOfItsKindAndColour)
{
    const Piece* whiteKing = scene.whitePieces.back();
    EXPECT_EQ(whiteKing->model, modelLoadedFrom("models/w_king.3ds"));
    // Row 1 and column 'e' put x at squareCoordinate(0) and z at squareCoordinate(4).
    EXPECT_EQ(whiteKing->position.x, -8.6625f);
    EXPECT_EQ(whiteKing->position.z, 1.2375f);
    EXPECT_EQ(whiteKing->row, 1);
    EXPECT_EQ(whiteKing->column, 'e');

    // In the placement order above, the second entry from the end is the queen on d8.
    const Piece* blackQueen = *std::prev(scene.blackPieces.end(), 2);
    EXPECT_EQ(blackQueen->model, modelLoadedFrom("models/b_queen.3ds"));
    EXPECT_EQ(blackQueen->position.x, 8.6625f);
    EXPECT_EQ(std::bit_cast<uint32_t>(blackQueen->position.z), 0xBF9E6667u);  // -1.2375, one bit off

    EXPECT_EQ(scene.whitePieces.front()->model, modelLoadedFrom("models/w_pawn.3ds"));
    // Index 10 in list order is b8 (a7 to h7 are 0 to 7, then a8, h8, b8), a knight.
    EXPECT_EQ((*std::next(scene.blackPieces.begin(), 10))->model, modelLoadedFrom("models/b_knight.3ds"));

    // A promotion letter picks queen, rook, bishop or knight, in that order.
    const std::vector<std::string> white = {"models/w_queen.3ds", "models/w_castle.3ds", "models/w_bishop.3ds",
                                            "models/w_knight.3ds"};
    const std::vector<std::string> black = {"models/b_queen.3ds", "models/b_castle.3ds", "models/b_bishop.3ds",
                                            "models/b_knight.3ds"};
    for (std::size_t i = 0; i < white.size(); ++i) {
        EXPECT_EQ(scene.promotionModels.white[i], modelLoadedFrom(white[i])) << white[i];
        EXPECT_EQ(scene.promotionModels.black[i], modelLoadedFrom(black[i])) << black[i];
    }
}

TEST_F(BuildBoard, CreatesBoardSkyBoxAndCamera)
{
    ASSERT_NE(scene.board, nullptr);
    ASSERT_NE(scene.skyBox, nullptr);
    EXPECT_EQ(scene.board->model, modelLoadedFrom("models/chessboard.3ds"));
    EXPECT_EQ(scene.skyBox->model, modelLoadedFrom("models/skybox.3ds"));
    for (const Piece* object : {scene.board, scene.skyBox}) {
        EXPECT_EQ(object->scale, 1.0f);
        EXPECT_EQ(object->position.x, 0.0f);
        EXPECT_EQ(object->position.z, 0.0f);
        // Row 0 gives board and sky box no square, as squareOf expects.
        EXPECT_EQ(object->row, 0);
    }
    ASSERT_NE(scene.camera, nullptr);
    EXPECT_EQ(scene.camera->yaw, 0.0f);
    EXPECT_EQ(scene.camera->pitch, 30.0f);
    EXPECT_EQ(scene.camera->yawRate, 10.0f);
    EXPECT_EQ(scene.camera->distance, 25.0f);
}
