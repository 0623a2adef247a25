/*
 * Exercises the bench's measuring functions inside one viewer process in the staged folder, and
 * runs the bench binary in child processes for its bare-window and quick modes. The first test
 * starts the viewer through timeViewerStartup, then uses theScene, advances the replay and keeps a
 * rendered image; each measurement must then leave no GL error and reproduce that image. The raw
 * load is checked by its counts, and the child runs by the shape of what they print and by their
 * exit status.
 */
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <IL/il.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/frame_capture.h"
#include "app/startup.h"
#include "replay/replay_run.h"
#include "scene/model_files.h"
#include "tests/bench/bench_line.h"
#include "tests/support/child_process.h"
#include "tools/bench/frame_timing.h"
#include "tools/bench/raw_load.h"
#include "tools/bench/report.h"
#include "tools/bench/startup_timing.h"

// The bench's measurements in the staged folder, in the running viewer. The
// figures they produce are times and vary; what is checked is what they
// draw, count and leave behind. llvmpipe renders bit-identically, so an
// unchanged scene gives an unchanged image.

namespace {

const std::string stage = TOVARUNE_BINARY_DIR "/stage";
const std::string benchPath = TOVARUNE_BINARY_DIR "/tovarune-bench";

}  // namespace

TEST(BenchGLTest, MeasurementsLeaveTheFrameAsTheyFoundIt)
{
    // Model and image paths are relative, so each test moves into the staged folder first.
    ASSERT_EQ(chdir(stage.c_str()), 0);
    static char name[] = "tovarune";
    EXPECT_GT(timeViewerStartup(name, false), 0);
    Scene& scene = *theScene;
    advanceReplay(scene, 60, 12 * 60);
    // This first image is discarded; the baseline is the second render, taken from a frame that
    // has already been drawn once.
    renderToImage(scene);
    const Image before = renderToImage(scene);
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"full frame", [&] { EXPECT_GT(timeFullFrame(scene), 0); }},
        {"clear-and-swap frame", [] { EXPECT_GT(timeFloorFrame(), 0); }},
        {"passes finished each",
         [&] {
             const PassTimes times = timePasses(scene);
             for (std::size_t i = 0; i < FRAME_PASS_COUNT; ++i)
                 EXPECT_GT(times[i], 0) << FRAME_PASSES[i].name;
         }},
    };
    for (const auto& [what, measure] : cases) {
        measure();
        // Each measurement is checked right after it runs, so a GL error or a changed frame is
        // blamed on that measurement by name.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << what;
        EXPECT_TRUE(renderToImage(scene).rgb == before.rgb) << "the frame after " << what;
    }
}

TEST(BenchGLTest, RawLoadReadsEveryModelAndTheImagesTheirMeshesUse)
{
    ASSERT_EQ(chdir(stage.c_str()), 0);
    // DevIL has to be initialised with ilInit before loadRaw can decode images.
    ilInit();
    const RawLoad raw = loadRaw();
    EXPECT_EQ(raw.models, static_cast<int>(MODEL_FILE_COUNT));
    // board, frame, three sky images, ivory and ebony
    EXPECT_EQ(raw.images, 7);
    EXPECT_GT(raw.parseMs, 0);
    EXPECT_GT(raw.decodeMs, 0);
}

TEST(BenchGLTest, ABareWindowStartsInAFreshProcess)
{
    ChildProcess child = startProcess({benchPath, "--bare-window"}, stage);
    // The child's stderr is shown if it fails, since that holds the reason.
    ASSERT_EQ(waitForExit(child, 60), 0) << readText(child.stderrPath);
    const std::string out = readText(child.stdoutPath);
    ASSERT_FALSE(out.empty());
    EXPECT_GT(std::stod(out), 0) << out;
    // The first newline is the last character, so the output is exactly one line ending in a
    // newline.
    EXPECT_EQ(out.find('\n'), out.size() - 1) << "one figure on one line: " << out;
}

TEST(BenchGLTest, QuickRunPrintsAWellFormedBenchLineAndNoStartUpChatter)
{
    // Runs once without and once with --check; the printed line must have the same shape either
    // way.
    for (const bool check : {false, true}) {
        std::vector<std::string> argv = {benchPath, "--quick", "--frames", "2", "--step", "1"};
        if (check)
            argv.push_back("--check");
        ChildProcess child = startProcess(argv, stage);
        const int status = waitForExit(child, 120);
        const std::string out = readText(child.stdoutPath);
        const std::string err = readText(child.stderrPath);

        const auto fields = splitBenchLine(lastLine(out));
        ASSERT_TRUE(fields.has_value()) << out;
        // The expected keys, in order, come from formatting empty results, so a key added to
        // benchLine needs no change here.
        const auto expectedFields = splitBenchLine(benchLine(BenchResults{}));
        ASSERT_TRUE(expectedFields.has_value());
        EXPECT_EQ(fieldKeys(*fields), fieldKeys(*expectedFields));
        bool goalsMet = false;
        for (const BenchField& field : *fields) {
            const std::optional<double> number = fieldNumber(field.value);
            ASSERT_TRUE(number.has_value()) << field.key << "=" << field.value;
            // goals_met is the one field allowed to be 0; every other figure must be positive.
            if (field.key == "goals_met")
                goalsMet = *number == 1;
            else
                EXPECT_GT(*number, 0) << field.key;
        }
        // --frames 2 makes the run report a median over two frames.
        EXPECT_NE(out.find("median of 2\n"), std::string::npos) << out;
        // Only --check turns a goal not met into a failing exit status.
        EXPECT_EQ(status, check && !goalsMet ? 3 : 0) << err;
        // Neither stream may show a shader source or a texture file name, whether the run met its
        // goals or not.
        for (const std::string& text : {out, err}) {
            EXPECT_EQ(text.find("gl_FragColor"), std::string::npos) << "a shader source shown:\n" << text;
            EXPECT_EQ(text.find("ivory.png"), std::string::npos) << "texture names shown:\n" << text;
        }
    }
}
