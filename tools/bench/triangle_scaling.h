#pragma once

#include <string>
#include <vector>

#include "tools/bench/pass_timing.h"
#include "scene/scene.h"

struct NamedModel {
    std::string name;
    Model* model = nullptr;
};

// The six white models, each named by the piece that starts the game with it.
std::vector<NamedModel> namedModels(const Scene& scene);

int modelTriangles(const Model& model);

// Triangles of the pieces in play: what each piece-drawing pass draws.
long pieceTriangles(const Scene& scene);

struct ScalingPoint {
    std::string label;
    long pieceTriangles = 0;
    double frameMs = 0;
};

struct ScalingStudy {
    std::vector<ScalingPoint> points;
    FinishedPasses withoutPieces;  // what is left when no triangle budget helps
};

// The frame at one moment of the replay, drawn with every piece in play
// given the same model in turn, and with no pieces: how the frame grows with
// the pieces' triangles. Models and pieces are restored afterwards.
ScalingStudy measureTriangleScaling(Scene& scene, const std::vector<NamedModel>& models, int frames);

// Frame time against triangles: the median of the slopes between every two
// points and the median intercept for it, so one frame slowed by another
// process does not tilt the line.
struct LineFit {
    double interceptMs = 0;
    double msPerTriangle = 0;
};
LineFit fitLine(const std::vector<ScalingPoint>& points);
