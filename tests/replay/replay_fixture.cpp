/*
 * Builds the starting board with fake models and writes the move script to a temporary stream that
 * the replay reads from its start. The fixture owns every piece and the board, skybox and camera,
 * and frees them with the stream. Lookups find pieces by square or by list index. playToEnd hands
 * the scene to the free replay runner.
 */
#include "tests/replay/replay_fixture.h"

#include <cstdio>
#include <iterator>
#include <map>

#include "replay/replay_run.h"

Model* fakeModel(const char* path)
{
    // Each distinct path gets its own map node, whose address serves as that path's model. Equal
    // paths give equal pointers, and std::map keeps node addresses fixed as more paths are added.
    static std::map<std::string, char> models;
    return reinterpret_cast<Model*>(&models[path]);
}

ReplayFixture::ReplayFixture(const std::string& script)
{
    buildBoard(scene, fakeModel);
    scene.moveScript = std::tmpfile();
    std::fwrite(script.data(), 1, script.size(), scene.moveScript);
    // Rewinding lets reading start at the first byte that was written.
    std::rewind(scene.moveScript);
}

ReplayFixture::~ReplayFixture()
{
    // moveScript must hold an open stream at this point.
    std::fclose(scene.moveScript);
    for (const auto* pieces : {&scene.whitePieces, &scene.blackPieces})
        for (Piece* piece : *pieces)
            delete piece;
    delete scene.board;
    delete scene.skyBox;
    delete scene.camera;
}

Piece* ReplayFixture::pieceOn(const char* square) const
{
    // A later match overwrites an earlier one, so a black piece wins a square it shares with a
    // white one. Only the first digit after the file is read.
    Piece* found = nullptr;
    for (const auto* pieces : {&scene.whitePieces, &scene.blackPieces})
        for (Piece* piece : *pieces)
            if (piece->inPlay && !piece->vanishing && piece->column == square[0] && piece->row == square[1] - '0')
                found = piece;
    return found;
}

Piece* ReplayFixture::whitePiece(int index) const
{
    // index must be less than the list's size.
    return *std::next(scene.whitePieces.begin(), index);
}

Piece* ReplayFixture::blackPiece(int index) const
{
    return *std::next(scene.blackPieces.begin(), index);
}

int ReplayFixture::playToEnd(float framesPerSecond, int maxTicks)
{
    // The leading :: calls the free runner, not this member.
    return static_cast<int>(::playToEnd(scene, framesPerSecond, maxTicks));
}
