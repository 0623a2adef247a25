#include "replay/move_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "scene/board_geometry.h"

namespace {

// Opened like fopen's "r", but never waiting: a FIFO without a writer would
// block in open, and a silent writer or a terminal in every read, freezing
// the window. Without data such a script simply has no moves yet; a regular
// file reads as ever (it ignores the non-blocking flag).
FILE* openWithoutWaiting(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    FILE* script = ::fdopen(fd, "r");
    if (script == nullptr)
        ::close(fd);
    return script;
}

}  // namespace

void openMoveScript(Scene& scene)
{
    if (scene.moveScript == nullptr)
        scene.moveScript = openWithoutWaiting("gameplan.txt");
}

namespace {

// A piece letter written directly after the destination rank ("e7 e8q")
// promotes the mover. The letter is only taken when it cannot start the next
// entry: if a rank can be scanned after it ("e7 e8b2 b4") it is the next
// entry's file and is left unread, so scripts without letters read as before.
int readPromotionLetter(FILE* script)
{
    const long start = std::ftell(script);
    if (start < 0)
        return 0;
    const int letter = std::fgetc(script);
    if (letter == EOF || std::strchr("qrbn", letter) == nullptr) {
        std::fseek(script, start, SEEK_SET);
        return 0;
    }
    int rank = 0;
    const bool startsEntry = std::fscanf(script, "%i", &rank) == 1;
    std::fseek(script, startsEntry ? start : start + 1, SEEK_SET);
    return startsEntry ? 0 : letter;
}

Model* promotionModel(const Scene& scene, Piece* mover, int letter)
{
    const int index = static_cast<int>(std::strchr("qrbn", letter) - "qrbn");
    for (Piece* piece : scene.whitePieces)
        if (piece == mover)
            return scene.promotionModels.white[index];
    return scene.promotionModels.black[index];
}

// A piece being taken off the board after its capture is no longer on its
// square: matching it would lose the next move on that square.
bool standsOnBoard(const Piece& piece)
{
    return piece.inPlay && !piece.vanishing;
}

}  // namespace

void readNextMove(Scene& scene)
{
    if (scene.moveScript == nullptr)
        return;
    scene.mover = nullptr;
    scene.capturedPiece = nullptr;

    char sourceFile = 0;
    char destinationFile = 0;
    int sourceRank = 0;
    int destinationRank = 0;
    if (std::fscanf(scene.moveScript, "%c%i %c%i", &sourceFile, &sourceRank, &destinationFile, &destinationRank) != 4)
        return;
    const int letter = readPromotionLetter(scene.moveScript);

    for (const std::list<Piece*>* pieces : {&scene.whitePieces, &scene.blackPieces})
        for (Piece* piece : *pieces) {
            if (!standsOnBoard(*piece))
                continue;
            if (piece->row == sourceRank && piece->column == sourceFile)
                scene.mover = piece;
            if (piece->row == destinationRank && piece->column == destinationFile)
                scene.capturedPiece = piece;
        }

    if (scene.mover != nullptr) {
        Piece& mover = *scene.mover;
        mover.row = destinationRank;
        mover.column = static_cast<signed char>(destinationFile);
        mover.moving = true;
        mover.target = {squareCoordinate(static_cast<long long>(destinationRank) - 1), mover.position.y,
                        squareCoordinate(static_cast<long long>(static_cast<signed char>(destinationFile)) - 'a')};
        mover.promotionModel = letter != 0 ? promotionModel(scene, scene.mover, letter) : nullptr;
    }
    if (scene.capturedPiece == nullptr)
        scene.mover = nullptr;
}
