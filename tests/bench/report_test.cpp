#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <regex>
#include <set>
#include <string>

#include "tests/bench/bench_line.h"
#include "assets/model.h"
#include "tools/bench/report.h"

namespace {

// Figures chosen so that every derived one is easy to work out by hand.
BenchResults sampleResults()
{
    BenchResults r;
    r.width = 1024;
    r.height = 768;
    r.frames = 40;
    r.processors = 2;
    r.loadBefore = 0.25;
    r.loadAfter = 1.5;
    r.frameMs = 50;
    r.floorMs = 2;
    r.mainCpuMs = 20;
    r.workerCpuMs = 60;
    r.updateTickMs = 0.5;
    r.ownSamples = 10;
    r.otherSamples = 90;
    r.timerQueries = true;
    for (int i = 0; i < PASS_COUNT; ++i) {
        r.finished.wallMs[i] = 1.125 + i;
        r.gpuMs[i] = 0.5;
        r.submitMs[i] = 0.25;
    }
    r.startupMs = {300, 100, 200};
    r.rawLoad = {30, 70, static_cast<int>(MODEL_FILES.size()), 7};
    return r;
}

std::string printed(const BenchResults& results)
{
    ::testing::internal::CaptureStdout();
    printReport(results);
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}

std::string format3(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

}  // namespace

TEST(BenchReportTest, BenchLineIsKeyEqualsNumberWithDistinctKeys)
{
    const auto fields = splitBenchLine(benchLine(sampleResults()));
    ASSERT_TRUE(fields.has_value()) << benchLine(sampleResults());
    ASSERT_FALSE(fields->empty());
    std::set<std::string> keys;
    for (const BenchField& field : *fields) {
        EXPECT_TRUE(std::regex_match(field.key, std::regex("[a-z]+(_[a-z]+)*"))) << field.key;
        EXPECT_TRUE(keys.insert(field.key).second) << "repeated key " << field.key;
        EXPECT_TRUE(fieldNumber(field.value).has_value()) << field.key << "=" << field.value;
    }
}

TEST(BenchReportTest, BenchLineCarriesEachPassUnderItsOwnKeyInPassOrder)
{
    const BenchResults results = sampleResults();
    const auto fields = splitBenchLine(benchLine(results));
    ASSERT_TRUE(fields.has_value());
    std::size_t previous = 0;
    std::set<std::string> passKeys;
    for (int pass = 0; pass < PASS_COUNT; ++pass) {
        int found = 0;
        for (std::size_t i = 0; i < fields->size(); ++i)
            if ((*fields)[i].value == format3(results.finished.wallMs[pass])) {
                ++found;
                EXPECT_GT(i, previous) << FRAME_PASSES[pass].name;
                previous = i;
                passKeys.insert((*fields)[i].key);
            }
        EXPECT_EQ(found, 1) << FRAME_PASSES[pass].name;
    }
    EXPECT_EQ(passKeys.size(), static_cast<std::size_t>(PASS_COUNT));
}

TEST(BenchReportTest, BenchLineFiguresFollowFromTheResults)
{
    BenchResults unsampled = sampleResults();
    unsampled.ownSamples = -1;
    struct Case {
        const char* name;
        BenchResults results;
        const char* key;
        double expected;
        double tolerance;  // half a unit of the last printed digit
    };
    const Case cases[] = {
        {"full frame", sampleResults(), "frame_ms", 50, 5e-4},
        {"floor", sampleResults(), "floor_ms", 2, 5e-4},
        {"full frame over floor", sampleResults(), "ratio", 25, 5e-3},
        {"median start-up", sampleResults(), "startup_ms", 200, 5e-2},
        {"parse and decode", sampleResults(), "rawload_ms", 100, 5e-2},
        {"start-up over raw load", sampleResults(), "startup_ratio", 2, 5e-3},
        {"update tick and a tenth of the main thread's 20 ms, over the frame", sampleResults(), "cpu_share",
         (0.5 + 2) / 50, 5e-6},
        {"update tick alone when not sampled", unsampled, "cpu_share", 0.5 / 50, 5e-6},
        {"load before", sampleResults(), "load", 0.25, 5e-3},
        {"main thread", sampleResults(), "main_cpu_ms", 20, 5e-4},
        {"other threads", sampleResults(), "worker_cpu_ms", 60, 5e-4},
        {"update tick", sampleResults(), "update_tick_ms", 0.5, 5e-6},
    };
    for (const Case& c : cases) {
        const auto fields = splitBenchLine(benchLine(c.results));
        ASSERT_TRUE(fields.has_value()) << c.name;
        int found = 0;
        for (const BenchField& field : *fields)
            if (field.key == c.key) {
                ++found;
                EXPECT_NEAR(fieldNumber(field.value).value_or(-1), c.expected, c.tolerance) << c.name;
            }
        EXPECT_EQ(found, 1) << c.key;
    }
}

TEST(BenchReportTest, ReportEndsWithTheBenchLine)
{
    const BenchResults results = sampleResults();
    const std::string text = printed(results);
    EXPECT_EQ(lastLine(text), benchLine(results));
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find("BENCH"), text.rfind("BENCH")) << "one BENCH line";
}

TEST(BenchReportTest, ReportSaysWhatItFoundOnlyWhenItFoundIt)
{
    static Model model;
    struct Case {
        const char* name;
        std::function<void(BenchResults&)> change;
        std::string text;
        bool shown;
    };
    const auto unchanged = [](BenchResults&) {};
    const auto withLine = [](double interceptMs, double msPerTriangle) {
        return [=](BenchResults& r) {
            r.scaling.points = {{"as played", 30000, interceptMs + 30 * msPerTriangle * 1000}, {"no pieces", 0, interceptMs}};
            r.fit = {interceptMs, msPerTriangle};
        };
    };
    const Case cases[] = {
        {"timer queries", unchanged, "no timer queries", false},
        {"no timer queries", [](BenchResults& r) { r.timerQueries = false; }, "(no timer queries in this GL", true},
        {"sampled", unchanged, "10 of 100 samples (10.00%) of 20.00 ms = 2.0000 ms", true},
        {"not sampled", [](BenchResults& r) { r.ownSamples = -1; }, "not sampled on this machine", true},
        {"full frame within its goal", [](BenchResults& r) { r.frameMs = 20; }, "10.0 x floor   goal <= 20: met",
         true},
        {"full frame beyond its goal", unchanged, "25.0 x floor   goal <= 20: NOT MET", true},
        {"start-up within its goal", unchanged, "start-up / raw load 2.0   goal <= 2: met", true},
        {"start-up beyond its goal", [](BenchResults& r) { r.startupMs = {500}; },
         "start-up / raw load 5.0   goal <= 2: NOT MET", true},
        {"every start-up opened its window", unchanged, "start-ups failed", false},
        {"start-ups tried again", [](BenchResults& r) { r.failedStartups = 2; },
         "2 start-ups failed to open their window and were tried again", true},
        {"every model read", unchanged, "WARNING: lib3ds read only", false},
        {"a model not read", [](BenchResults& r) { r.rawLoad.models = 13; },
         "WARNING: lib3ds read only 13 of the 14 model files", true},
        {"no load study", unchanged, "again after start-up", false},
        {"load study",
         [](BenchResults& r) { r.loads = LoadBreakdown{12.5, 1.5, 30.3, 20.7, 20, 7}; },
         "loadModel of the 14 files 12.5 ms; check3dsFile of them 1.5 ms;\n"
         "    their 20 loadTexture calls (7 distinct images) 30.3 ms, of which DevIL decoding 20.7 ms",
         true},
        {"a busy machine", [](BenchResults& r) { r.loadBefore = 1.5; }, "other processes were busy", true},
        {"a quiet machine", unchanged, "other processes were busy", false},
        {"model triangles", [](BenchResults& r) {
             model.meshes = {1, 1, 100, 2, 2, 20};
             r.models = {{"pawn", &model}, {"king", &model}};
         },
         "Triangles per model: pawn 120 king 120\n", true},
        {"no triangle study", unchanged, "fit:", false},
        {"a triangle study", withLine(8, 0.001), "fit: 8.00 ms + 1.000 ms per 1000 triangles", true},
        {"a triangle budget", withLine(8, 0.001), "allows 32000 piece triangles, 1000 per piece", true},
        {"no budget: the frame without pieces is too slow", withLine(50, 0.001),
         "no triangle budget meets 20 x floor (40.00 ms): the frame without pieces is 25.0 x floor", true},
    };
    for (const Case& c : cases) {
        BenchResults results = sampleResults();
        c.change(results);
        const std::string text = printed(results);
        EXPECT_EQ(text.find(c.text) != std::string::npos, c.shown) << c.name << "\n" << text;
    }
}
