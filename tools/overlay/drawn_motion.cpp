#include "tools/overlay/drawn_motion.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "scene/board_geometry.h"
#include "scene/build_board.h"

namespace {

constexpr std::size_t KNIGHT_LETTER = 3;  // "qrbn", the order of the promotion models

bool isKnight(const Scene& scene, const Piece& piece)
{
    return piece.model != nullptr && (piece.model == scene.promotionModels.white[KNIGHT_LETTER] ||
                                      piece.model == scene.promotionModels.black[KNIGHT_LETTER]);
}

Vector3 squareCentre(BoardSquare square, float height)
{
    return {squareCoordinate(square.rank), height, squareCoordinate(square.file)};
}

// How far along its entry's way a piece stands, 0 to 1. By distance, not
// by time: the replay's last step is short, as it snaps onto its target.
float fractionTravelled(const Piece& piece, const EntryTiming& entry)
{
    const Vector3 start = squareCentre(entry.from, 0);
    const Vector3 end = squareCentre(entry.to, 0);
    const double whole = std::hypot(double{end.x} - start.x, double{end.z} - start.z);
    const double gone = std::hypot(double{piece.position.x} - start.x, double{piece.position.z} - start.z);
    return whole > 0 ? static_cast<float>(std::min(gone / whole, 1.0)) : 1.0f;
}

void addLifts(std::vector<DrawnPlacement>& placements, const Scene& scene, const GameTimeline& timeline,
              const TimelineMove& move, int64_t tick)
{
    for (std::size_t k = 0; k < static_cast<std::size_t>(move.move.entries); ++k) {
        const std::size_t index = move.firstEntry + k;
        if (index >= timeline.entries.size())
            return;
        const EntryTiming& entry = timeline.entries[index];
        Piece* piece = pieceNumbered(scene, entry.piece);
        if (piece == nullptr || tick <= entry.readTick || hasArrived(entry, tick))
            continue;
        // The castling rook clears the king it passes; a knight, the pawns.
        double clearance = 0;
        if (isCastling(move.move) && k == 1)
            clearance = TALLEST_PIECE;
        else if (isKnight(scene, *piece))
            clearance = PAWN_HEIGHT;
        else
            continue;
        // Wide, since a script may name any rank.
        const int64_t squares = std::max(std::llabs(int64_t{entry.to.file} - entry.from.file),
                                         std::llabs(int64_t{entry.to.rank} - entry.from.rank));
        Vector3 drawn = piece->position;
        drawn.y += liftHeight(fractionTravelled(*piece, entry), static_cast<float>(clearance),
                              static_cast<int>(std::min<int64_t>(squares, INT_MAX)));
        placements.push_back({piece, drawn, piece->scale, piece->inPlay});
    }
}

// The taken pawn stands on its own square and shrinks there as its taker
// comes, gone once the taker has arrived: the position at rest is the one the
// move reached. Decided by how far the taker has come, so any frame is drawn
// alike however far the timeline of a still or a part of a recording reaches.
void addEnPassant(std::vector<DrawnPlacement>& placements, const Scene& scene, const GameTimeline& timeline,
                  const TimelineMove& move, int64_t tick)
{
    if (!isEnPassant(move.move))
        return;
    const EntryTiming& step = timeline.entries[move.firstEntry];
    Piece* taken = pieceNumbered(scene, step.piece);
    if (taken == nullptr || !taken->inPlay || tick < step.readTick)
        return;
    const Vector3 ownSquare = squareCentre(step.from, taken->position.y);
    // A timeline cut within the pawn's step back has no capture yet.
    if (move.firstEntry + 1 >= timeline.entries.size()) {
        placements.push_back({taken, ownSquare, PIECE_SCALE, true});
        return;
    }
    const EntryTiming& capture = timeline.entries[move.firstEntry + 1];
    const Piece* taker = pieceNumbered(scene, capture.piece);
    const float travelled =
        hasArrived(capture, tick) || taker == nullptr ? 1.0f : fractionTravelled(*taker, capture);
    placements.push_back({taken, ownSquare, PIECE_SCALE * (1 - travelled), travelled < 1});
}

}  // namespace

float liftHeight(float fraction, float clearance, int squares)
{
    if (fraction <= 0 || fraction >= 1)
        return 0;
    const float pi = std::numbers::pi_v<float>;
    const float leaves = 0.5f / static_cast<float>(std::max(squares, 1));  // the centre crosses its square's edge
    return clearance * std::min(1.0f, std::sin(pi * fraction) / std::sin(pi * leaves));
}

std::vector<DrawnPlacement> drawnMotion(const Scene& scene, const GameTimeline& timeline, int64_t tick)
{
    std::vector<DrawnPlacement> placements;
    const std::optional<std::size_t> current = moveAtTick(timeline, tick);
    if (!current)
        return placements;
    // The move before may still be taking its pawn off.
    if (*current > 0)
        addEnPassant(placements, scene, timeline, timeline.moves[*current - 1], tick);
    addEnPassant(placements, scene, timeline, timeline.moves[*current], tick);
    addLifts(placements, scene, timeline, timeline.moves[*current], tick);
    return placements;
}

SavedPieces applyDrawnMotion(const std::vector<DrawnPlacement>& placements)
{
    SavedPieces saved;
    for (const DrawnPlacement& placement : placements) {
        saved.emplace_back(placement.piece, *placement.piece);
        placement.piece->position = placement.position;
        placement.piece->scale = placement.scale;
        placement.piece->inPlay = placement.shown;
    }
    return saved;
}

void restoreDrawnMotion(const SavedPieces& saved)
{
    // Backwards, so a piece changed twice ends as it was first found.
    for (auto it = saved.rbegin(); it != saved.rend(); ++it)
        *it->first = it->second;
}
