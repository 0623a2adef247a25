/*
 * Tests the benchmark report built from BenchResults. The cases cover whether the frame and
 * start-up goals count as met at their limits and just past them. They also cover the figures and
 * per-pass shares the printed table shows, and the warning when fewer model files load than exist.
 * Finally they check the machine-readable bench line that ends the report. Each test starts from
 * sampleResults, changes only the fields under test, and reads back what printReport wrote through
 * printed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>

#include "scene/model_files.h"
#include "tests/bench/bench_line.h"
#include "tools/bench/report.h"

namespace {

// Figures chosen so that every derived one is easy to work out by hand:
// frame 25 x floor, start-up 1.5 x (window + raw load).
BenchResults sampleResults()
{
    BenchResults r;
    r.renderer = "llvmpipe, 4.5";
    r.width = 1024;
    r.height = 768;
    r.frames = 40;
    r.frameMs = 50;
    r.floorMs = 2;
    for (std::size_t i = 0; i < FRAME_PASS_COUNT; ++i)
        r.passMs[i] = 1.125 + static_cast<double>(i);
    r.startupMs = 300;
    r.bareWindowMs = 100;
    // Read as 30 ms for the models, 70 ms for the images, every model file and 7 images, matching
    // the raw-load line; a full model count keeps the warning away.
    r.rawLoad = {30, 70, static_cast<int>(MODEL_FILE_COUNT), 7};
    return r;
}

std::string printed(const BenchResults& results)
{
    // printReport writes to a FILE, so the output goes to a temporary file; after printing, the
    // position is at the end, and ftell gives the length to read back.
    std::FILE* file = std::tmpfile();
    printReport(results, file);
    std::string text(static_cast<std::size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    // Shrinks the string to what fread actually returned.
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    return text;
}

}  // namespace

TEST(BenchReportTest, GoalsAreJudgedAtTheirLimits)
{
    struct Case {
        const char* name;
        std::function<void(BenchResults&)> change;
        bool frameMet, startupMet;
    };
    // Frame goal is at most 30 x floor, so 60 / 2 = 30 is met and 60.01 is not; a zero floor gives
    // no ratio and fails. Start-up goal is at most 2 x (window + raw load), so 400 / (100 + 100) =
    // 2 is met and 400.5 is not, and 500 / (150 + 100) = 2 is met again. With neither window nor
    // raw load there is nothing to compare with, and it fails.
    const Case cases[] = {
        {"both within", [](BenchResults&) {}, true, true},
        {"frame exactly 30 x floor", [](BenchResults& r) { r.frameMs = 60; }, true, true},
        {"frame beyond 30 x floor", [](BenchResults& r) { r.frameMs = 60.01; }, false, true},
        {"no floor measured", [](BenchResults& r) { r.floorMs = 0; }, false, true},
        {"start-up exactly 2 x", [](BenchResults& r) { r.startupMs = 400; }, true, true},
        {"start-up beyond 2 x", [](BenchResults& r) { r.startupMs = 400.5; }, true, false},
        {"a slower window allows more", [](BenchResults& r) {
             r.startupMs = 500;
             r.bareWindowMs = 150;
         },
         true, true},
        {"nothing to compare start-up with", [](BenchResults& r) {
             r.bareWindowMs = 0;
             r.rawLoad = {};
         },
         true, false},
    };
    for (const Case& c : cases) {
        BenchResults results = sampleResults();
        c.change(results);
        EXPECT_EQ(frameGoalMet(results), c.frameMet) << c.name;
        EXPECT_EQ(startupGoalMet(results), c.startupMet) << c.name;
        const std::string text = printed(results);
        EXPECT_NE(text.find(c.frameMet ? "goal <= 30 x: met" : "goal <= 30 x: NOT MET"), std::string::npos)
            << c.name << "\n" << text;
        EXPECT_NE(text.find(c.startupMet ? "goal <= 2 x: met" : "goal <= 2 x: NOT MET"), std::string::npos)
            << c.name << "\n" << text;
        // The bench line's goals_met is 1 only when both goals are met.
        EXPECT_NE(lastLine(text).find(c.frameMet && c.startupMet ? "goals_met=1" : "goals_met=0"),
                  std::string::npos)
            << c.name;
    }
}

TEST(BenchReportTest, TheTableShowsTheFiguresAndEachPassShare)
{
    const std::string text = printed(sampleResults());
    for (const char* expected : {
             "tovarune-bench: llvmpipe, 4.5\n",
             "Frame, 1024x768, median of 40\n",
             "   50.00 ms    25.0 x floor",
             "floor (clear, swap, glFinish)                 2.00 ms\n",
             "  300.0 ms     1.5 x (window + raw load)",
             "bare GLUT window to first frame              100.0 ms\n",
             "raw load: lib3ds 14 models 30.0 ms + DevIL 7 images 70.0 ms = 100.0 ms\n",
             // 1.125 and 8.125 of the passes' 37 ms
             "  shadow       1.12    3.0%\n",
             "  overlay      8.12   22.0%\n",
         })
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // The sample loads every model file, so no warning may appear until the count drops to 13
    // below.
    EXPECT_EQ(text.find("WARNING"), std::string::npos) << text;

    BenchResults missing = sampleResults();
    missing.rawLoad.models = 13;
    EXPECT_NE(printed(missing).find("WARNING: lib3ds read only 13 of the 14 model files"), std::string::npos);
}

TEST(BenchReportTest, BenchLineIsKeyEqualsNumberWithOneKeyPerPass)
{
    const BenchResults results = sampleResults();
    const std::string line = benchLine(results);
    EXPECT_EQ(lastLine(printed(results)), line);
    const auto fields = splitBenchLine(line);
    ASSERT_TRUE(fields.has_value()) << line;
    std::set<std::string> keys;
    for (const BenchField& field : *fields) {
        EXPECT_TRUE(fieldNumber(field.value).has_value()) << field.key << "=" << field.value;
        EXPECT_TRUE(keys.insert(field.key).second) << "twice: " << field.key;
    }
    for (const FramePass& pass : FRAME_PASSES)
        EXPECT_TRUE(keys.contains(std::string(pass.name) + "_ms")) << pass.name;
    // Each key is searched with a leading space so it cannot match the tail of a longer key, such
    // as ratio= inside startup_ratio=. Frame, floor and pass times carry three decimals, start-up
    // times one, and ratios two.
    for (const char* key : {"frame_ms=50.000", "floor_ms=2.000", "ratio=25.00", "startup_ms=300.0", "window_ms=100.0",
                            "rawload_ms=100.0", "startup_ratio=1.50", "shadow_ms=1.125", "goals_met=1"})
        EXPECT_NE(line.find(std::string(" ") + key), std::string::npos) << key << " in " << line;
}
