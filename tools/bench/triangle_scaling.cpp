/*
 * Measures how frame time grows with the triangles of the pieces in play. It gives every piece
 * each model in turn and times frames at each setting, then takes all pieces out for a baseline.
 * The scene's models and in-play flags are put back afterwards. fitLine then draws a line through
 * the points that a few outlying frames cannot tilt.
 */
#include "tools/bench/triangle_scaling.h"

#include "tools/bench/clocks.h"
#include "tools/bench/frame_timing.h"
#include "assets/model.h"

namespace {

std::vector<Piece*> allPieces(Scene& scene)
{
    std::vector<Piece*> pieces(scene.whitePieces.begin(), scene.whitePieces.end());
    pieces.insert(pieces.end(), scene.blackPieces.begin(), scene.blackPieces.end());
    return pieces;
}

double medianFrame(const Scene& scene, int frames)
{
    std::vector<double> times;
    for (int i = 0; i < frames; ++i)
        times.push_back(timeFullFrame(scene).wallMs);
    return median(times);
}

}  // namespace

// The white pieces as start-up lines them up: pawns, then rooks, knights,
// bishops, queen and king, each in pairs but the last two.
std::vector<NamedModel> namedModels(const Scene& scene)
{
    const std::vector<Piece*> white(scene.whitePieces.begin(), scene.whitePieces.end());
    // The indices follow start-up's order: pawns 0 to 7, rooks 8 and 9, knights 10 and 11, bishops
    // 12 and 13, the queen 14 and the king 15.
    return {{"pawn", white[0]->model},   {"rook", white[8]->model},    {"knight", white[10]->model},
            {"bishop", white[12]->model}, {"queen", white[14]->model}, {"king", white[15]->model}};
}

int modelTriangles(const Model& model)
{
    int triangles = 0;
    // The meshes vector is read as flat triples, with the third entry of each added as its
    // triangles. An incomplete trailing triple is skipped.
    for (std::size_t i = 0; i + 2 < model.meshes.size(); i += 3)
        triangles += static_cast<int>(model.meshes[i + 2]);
    return triangles;
}

long pieceTriangles(const Scene& scene)
{
    long triangles = 0;
    for (const auto* pieces : {&scene.whitePieces, &scene.blackPieces})
        for (const Piece* piece : *pieces)
            if (piece->inPlay)
                triangles += modelTriangles(*piece->model);
    return triangles;
}

ScalingStudy measureTriangleScaling(Scene& scene, const std::vector<NamedModel>& models, int frames)
{
    const std::vector<Piece*> pieces = allPieces(scene);
    std::vector<Model*> ownModels;
    std::vector<bool> ownInPlay;
    // Each piece's model and in-play flag are saved by index, so the loop at the end can restore
    // them after the study changes both.
    for (const Piece* piece : pieces) {
        ownModels.push_back(piece->model);
        ownInPlay.push_back(piece->inPlay);
    }

    ScalingStudy study;
    // The first point is the game as it stands at this moment of the replay.
    study.points.push_back({"as played", pieceTriangles(scene), medianFrame(scene, frames)});
    for (const NamedModel& named : models) {
        for (Piece* piece : pieces)
            piece->model = named.model;
        study.points.push_back({"all " + named.name, pieceTriangles(scene), medianFrame(scene, frames)});
    }
    // With every piece out of play, the study gets its zero-triangle point and the per-pass times
    // that remain without pieces.
    for (Piece* piece : pieces)
        piece->inPlay = false;
    study.points.push_back({"no pieces", 0, medianFrame(scene, frames)});
    study.withoutPieces = medianPasses(scene, frames);

    for (std::size_t i = 0; i < pieces.size(); ++i) {
        pieces[i]->model = ownModels[i];
        pieces[i]->inPlay = ownInPlay[i];
    }
    return study;
}

LineFit fitLine(const std::vector<ScalingPoint>& points)
{
    std::vector<double> slopes;
    // Theil–Sen style: a slope for every pair of points, skipping pairs with equal triangle
    // counts, which would divide by zero. For points (0, 10 ms), (1000, 12 ms) and (2000, 14 ms),
    // every slope is 0.002 ms per triangle and every intercept is 10 ms.
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j)
            if (points[i].pieceTriangles != points[j].pieceTriangles)
                slopes.push_back((points[j].frameMs - points[i].frameMs) /
                                 static_cast<double>(points[j].pieceTriangles - points[i].pieceTriangles));
    const double slope = median(slopes);
    std::vector<double> intercepts;
    for (const ScalingPoint& p : points)
        intercepts.push_back(p.frameMs - slope * static_cast<double>(p.pieceTriangles));
    return {median(intercepts), slope};
}
