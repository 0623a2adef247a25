#include <gtest/gtest.h>

#include <GL/glew.h>
#include <lib3ds/mesh.h>
#include <unistd.h>

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/bench/bench_line.h"
#include "tests/support/child_process.h"
#include "app/frame_capture.h"
#include "replay/replay_run.h"
#include "tools/bench/frame_timing.h"
#include "tools/bench/load_breakdown.h"
#include "assets/model.h"
#include "tools/bench/pass_timing.h"
#include "tools/bench/raw_load.h"
#include "scene/model_files.h"
#include "tools/bench/report.h"
#include "app/startup.h"
#include "tools/bench/startup_timing.h"
#include "tools/bench/triangle_scaling.h"

// The bench's measurements in the staged folder, in the running viewer. The
// figures they produce are times and vary; what is checked is what they
// draw, count and leave behind. llvmpipe renders bit-identically, so an
// unchanged scene gives an unchanged image.

namespace {

const std::string stage = TOVARUNE_BINARY_DIR "/stage";
constexpr float TICKS_PER_SECOND = 60;

// The bench's own start-up, then one more frame: the first frame after
// start-up differs from all later ones, and the bench times none of it.
Scene& startLikeTheBench()
{
    EXPECT_EQ(chdir(stage.c_str()), 0);
    static char name[] = "tovarune";
    static char* argv[] = {name, nullptr};
    const StartupTiming startup = startAndDrawFirstFrame(1, argv, false);
    EXPECT_GT(startup.initialiseMs, 0);
    EXPECT_GT(startup.firstFrameMs, 0);
    Scene& scene = *theScene;
    timeFullFrame(scene);
    return scene;
}

void advanceSeconds(Scene& scene, int seconds)
{
    advanceReplay(scene, TICKS_PER_SECOND, static_cast<int>(seconds * TICKS_PER_SECOND));
}

std::vector<Piece*> allPieces(const Scene& scene)
{
    std::vector<Piece*> pieces(scene.whitePieces.begin(), scene.whitePieces.end());
    pieces.insert(pieces.end(), scene.blackPieces.begin(), scene.blackPieces.end());
    return pieces;
}

long piecesInPlay(const Scene& scene)
{
    long count = 0;
    for (const Piece* piece : allPieces(scene))
        count += piece->inPlay ? 1 : 0;
    return count;
}

int lib3dsFaces(const Model& model)
{
    int faces = 0;
    for (const Lib3dsMesh* mesh = model.file->meshes; mesh != nullptr; mesh = mesh->next)
        faces += static_cast<int>(mesh->faces);
    return faces;
}

}  // namespace

TEST(BenchGLTest, MeasurementsLeaveTheFrameAsTheyFoundIt)
{
    Scene& scene = startLikeTheBench();
    advanceSeconds(scene, 12);
    const Image before = renderToImage(scene);
    std::array<GLuint, PASS_COUNT> queries{};
    glGenQueries(PASS_COUNT, queries.data());
    struct Case {
        const char* name;
        std::function<void()> measure;
    };
    const auto everyPassTakesTime = [](const FinishedPasses& passes) {
        for (int i = 0; i < PASS_COUNT; ++i)
            EXPECT_GT(passes.wallMs[i], 0) << FRAME_PASSES[i].name;
    };
    std::vector<Case> cases = {
        {"full frame", [&] { EXPECT_GT(timeFullFrame(scene).wallMs, 0); }},
        {"clear-and-swap frame", [] { EXPECT_GT(timeFloorFrame().wallMs, 0); }},
        {"passes finished each", [&] { everyPassTakesTime(timePassesFinishingEach(scene)); }},
        {"median of passes", [&] { everyPassTakesTime(medianPasses(scene, 3)); }},
    };
    if (timerQueriesAvailable())
        cases.push_back({"passes with timer queries", [&] { timePassesWithQueries(scene, queries); }});
    for (const Case& c : cases) {
        c.measure();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.name;
        EXPECT_TRUE(renderToImage(scene).rgb == before.rgb) << "the frame after " << c.name;
    }
    glDeleteQueries(PASS_COUNT, queries.data());
}

TEST(BenchGLTest, TriangleStudyCountsEachModelAndPutsThePiecesBack)
{
    Scene& scene = startLikeTheBench();
    // Far enough into the game that pieces have been taken.
    int seconds = 0;
    while (piecesInPlay(scene) == 32 && seconds < 120) {
        advanceSeconds(scene, 1);
        ++seconds;
    }
    const long inPlay = piecesInPlay(scene);
    ASSERT_LT(inPlay, 32) << "no piece taken in " << seconds << " s of the replay";

    std::vector<Model*> models;
    std::vector<bool> playing;
    for (const Piece* piece : allPieces(scene)) {
        models.push_back(piece->model);
        playing.push_back(piece->inPlay);
    }
    const long asPlayed = pieceTriangles(scene);
    const Image before = renderToImage(scene);
    const std::vector<NamedModel> named = namedModels(scene);

    const ScalingStudy study = measureTriangleScaling(scene, named, 1);

    ASSERT_EQ(study.points.size(), named.size() + 2);
    EXPECT_EQ(study.points.front().label, "as played");
    EXPECT_EQ(study.points.front().pieceTriangles, asPlayed);
    for (std::size_t i = 0; i < named.size(); ++i) {
        const ScalingPoint& point = study.points[i + 1];
        EXPECT_EQ(point.label, "all " + named[i].name);
        EXPECT_GT(modelTriangles(*named[i].model), 0) << named[i].name;
        EXPECT_EQ(point.pieceTriangles, inPlay * modelTriangles(*named[i].model)) << named[i].name;
    }
    EXPECT_EQ(study.points.back().label, "no pieces");
    EXPECT_EQ(study.points.back().pieceTriangles, 0);
    for (const ScalingPoint& point : study.points)
        EXPECT_GT(point.frameMs, 0) << point.label;
    for (int i = 0; i < PASS_COUNT; ++i)
        EXPECT_GT(study.withoutPieces.wallMs[i], 0) << FRAME_PASSES[i].name;

    const std::vector<Piece*> after = allPieces(scene);
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i]->model, models[i]) << "piece " << i;
        EXPECT_EQ(after[i]->inPlay, playing[i]) << "piece " << i;
    }
    EXPECT_TRUE(renderToImage(scene).rgb == before.rgb);
}

TEST(BenchGLTest, ModelTrianglesAreTheFacesLib3dsReads)
{
    Scene& scene = startLikeTheBench();
    std::vector<NamedModel> models = namedModels(scene);
    models.push_back({"board", scene.board->model});
    models.push_back({"sky box", scene.skyBox->model});
    for (const NamedModel& named : models)
        EXPECT_EQ(modelTriangles(*named.model), lib3dsFaces(*named.model)) << named.name;
}

TEST(BenchGLTest, RawLoadAndLoadBreakdownSeeTheSameModelsAndImages)
{
    startLikeTheBench();
    const RawLoad raw = loadRaw();
    EXPECT_EQ(raw.models, static_cast<int>(MODEL_FILES.size()));
    EXPECT_GT(raw.images, 0);
    EXPECT_GT(raw.parseMs, 0);
    EXPECT_GT(raw.decodeMs, 0);

    const LoadBreakdown loads = measureLoadBreakdown();
    EXPECT_EQ(loads.distinctImages, raw.images);
    EXPECT_GE(loads.textureLoads, loads.distinctImages);
    EXPECT_GT(loads.loadModelMs, 0);
    EXPECT_GT(loads.checkMs, 0);
    EXPECT_GT(loads.textureMs, 0);
    EXPECT_GT(loads.decodeMs, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(BenchGLTest, QuickRunPrintsAWellFormedBenchLine)
{
    ChildProcess child = startProcess({TOVARUNE_BINARY_DIR "/tovarune-bench", "--quick", "--frames", "2",
                                       "--load-runs", "1", "--step", "1"},
                                      stage);
    ASSERT_EQ(waitForExit(child, 120), 0) << readText(child.stderrPath);
    const std::string out = readText(child.stdoutPath);

    const auto fields = splitBenchLine(lastLine(out));
    ASSERT_TRUE(fields.has_value()) << out;
    const auto expectedFields = splitBenchLine(benchLine(BenchResults{}));
    ASSERT_TRUE(expectedFields.has_value());
    EXPECT_EQ(fieldKeys(*fields), fieldKeys(*expectedFields));
    // The machine's load, the other threads' CPU time and the viewer's own
    // share may all be too small to show; every other figure is work done.
    const std::set<std::string> mayBeZero = {"load", "worker_cpu_ms", "cpu_share", "update_tick_ms"};
    for (const BenchField& field : *fields) {
        const std::optional<double> number = fieldNumber(field.value);
        ASSERT_TRUE(number.has_value()) << field.key << "=" << field.value;
        if (mayBeZero.contains(field.key))
            EXPECT_GE(*number, 0) << field.key;
        else
            EXPECT_GT(*number, 0) << field.key;
    }
    // Quick: one start-up, two frames, no triangle or load study.
    EXPECT_NE(out.find("median of 1 fresh processes"), std::string::npos) << out;
    EXPECT_NE(out.find("median of 2\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("Frame against the pieces' triangles"), std::string::npos) << out;
    EXPECT_EQ(out.find("again after start-up"), std::string::npos) << out;
}
