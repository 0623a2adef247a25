/*
 * Checks the bench's triangle counts and its view of the model files. Two tests build models by
 * hand from mesh lists; the other two run buildBoard with fakeLoad, which records each requested
 * path and returns a distinct fake model, so fileOf can map any model the scene holds back to the
 * file it was loaded from. loadedPaths is shared, so each board test clears it first.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "scene/build_board.h"
#include "assets/model.h"
#include "tools/bench/raw_load.h"
#include "scene/model_files.h"
#include "tools/bench/triangle_scaling.h"

namespace {

// Fake models, one per file: each load records its path and hands out the
// next one, so that a model tells which file it came from.
std::vector<std::string> loadedPaths;
Model fakeModels[MODEL_FILES.size()];

Model* fakeLoad(const char* path)
{
    loadedPaths.emplace_back(path);
    // The n-th load returns the n-th fake model, so models are told apart by address.
    return &fakeModels[loadedPaths.size() - 1];
}

std::string fileOf(const Model* model)
{
    for (std::size_t i = 0; i < loadedPaths.size(); ++i)
        if (model == &fakeModels[i])
            return loadedPaths[i];
    return "no file";
}

}  // namespace

TEST(BenchModelsTest, ModelTrianglesAddUpTheMeshFaces)
{
    struct Case {
        MeshList meshes;
        int triangles;
    };
    // Triples of texture, buffer and face count.
    const Case cases[] = {
        {{}, 0},
        {{7, 1, 12}, 12},
        {{0, 1, 12, 7, 2, 30, 0, 3, 0}, 42},
        {{0, 1, 12, 7, 2}, 12},
    };
    // Every third number is summed: 12 + 30 + 0 is 42 in the third case, and the last case's
    // incomplete triple adds nothing.
    for (const Case& c : cases) {
        const Model model{nullptr, c.meshes};
        EXPECT_EQ(modelTriangles(model), c.triangles) << ::testing::PrintToString(c.meshes);
    }
}

TEST(BenchModelsTest, PieceTrianglesCountOnlyPiecesInPlay)
{
    Model small{nullptr, {0, 1, 100}};
    Model large{nullptr, {0, 1, 1000, 0, 2, 500}};
    Piece white1(&small), white2(&large), black1(&large), black2(&small);
    Scene scene;
    scene.whitePieces = {&white1, &white2};
    scene.blackPieces = {&black1, &black2};
    // small has 100 triangles and large 1500, so all four pieces give 100 + 1500 + 1500 + 100 =
    // 3200, and taking one small and one large piece out of play leaves 1600.
    EXPECT_EQ(pieceTriangles(scene), 3200);
    white2.inPlay = false;
    black2.inPlay = false;
    EXPECT_EQ(pieceTriangles(scene), 1600);
    white1.inPlay = false;
    black1.inPlay = false;
    EXPECT_EQ(pieceTriangles(scene), 0);
}

TEST(BenchModelsTest, TheRawLoadReadsTheFilesStartUpLoads)
{
    loadedPaths.clear();
    Scene scene;
    buildBoard(scene, fakeLoad);
    std::set<std::string> rawFiles(MODEL_FILES.begin(), MODEL_FILES.end());
    // Compared as sets, so order and repeated loads do not matter; the size check also shows
    // MODEL_FILES lists no file twice.
    EXPECT_EQ(std::set<std::string>(loadedPaths.begin(), loadedPaths.end()), rawFiles);
    EXPECT_EQ(rawFiles.size(), MODEL_FILES.size());
}

TEST(BenchModelsTest, EachModelIsNamedByTheWhitePieceThatStartsWithIt)
{
    loadedPaths.clear();
    Scene scene;
    buildBoard(scene, fakeLoad);
    const std::vector<NamedModel> named = namedModels(scene);
    struct Case {
        std::string name;
        std::string file;
    };
    const Case expected[] = {
        {"pawn", "models/w_pawn.3ds"},     {"rook", "models/w_castle.3ds"}, {"knight", "models/w_knight.3ds"},
        {"bishop", "models/w_bishop.3ds"}, {"queen", "models/w_queen.3ds"}, {"king", "models/w_king.3ds"},
    };
    // Models come in the order pawn, rook, knight, bishop, queen, king, and the rook's file is
    // w_castle.3ds.
    ASSERT_EQ(named.size(), std::size(expected));
    for (std::size_t i = 0; i < named.size(); ++i) {
        EXPECT_EQ(named[i].name, expected[i].name);
        EXPECT_EQ(fileOf(named[i].model), expected[i].file) << named[i].name;
    }
}
