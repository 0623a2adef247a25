/*
 * Tests fitLine against frame times laid exactly on a known line. Point order, a repeated triangle
 * count and one slowed frame must leave the fit unchanged, and a falling slope must be found. The
 * degenerate inputs have fixed answers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/bench/triangle_scaling.h"

namespace {

// The expected intercept and slope, in the units LineFit reports.
struct Line {
    double interceptMs;
    double msPerTriangle;
};

// Points on the line at the given triangle counts, each frame time off the
// line by its entry in extraMs (missing entries are on it).
std::vector<ScalingPoint> pointsOn(Line line, const std::vector<long>& triangles,
                                   const std::vector<double>& extraMs = {})
{
    std::vector<ScalingPoint> points;
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        // extraMs may be shorter than triangles; points past its end get 0 and lie exactly on the
        // line.
        const double extra = i < extraMs.size() ? extraMs[i] : 0;
        points.push_back({"point " + std::to_string(i), triangles[i],
                          line.interceptMs + line.msPerTriangle * static_cast<double>(triangles[i]) + extra});
    }
    return points;
}

}  // namespace

TEST(BenchLineFitTest, FindsTheLineThroughTheFrameTimes)
{
    const Line line = {4.5, 0.0012};
    struct Case {
        const char* name;
        std::vector<ScalingPoint> points;
        Line expected;
    };
    // The slowed cases add 30 or 25 ms to one point yet expect the exact line, so a single outlier
    // must not pull the fit. With one triangle count the slope is 0, and the times 3, 7, 4 give
    // median 4. No points give 0, 0.
    const Case cases[] = {
        {"two points", pointsOn(line, {0, 10000}), line},
        {"points in any order", pointsOn(line, {48000, 0, 24320, 59392, 43392}), line},
        {"one frame slowed by another process", pointsOn(line, {0, 24320, 43392, 48000, 59392}, {0, 0, 30}), line},
        {"one frame slowed at the end", pointsOn(line, {0, 24320, 43392, 48000, 59392}, {0, 0, 0, 0, 25}), line},
        {"a repeated triangle count", pointsOn(line, {24320, 0, 24320, 59392}), line},
        {"a falling line", pointsOn({9, -0.0001}, {0, 20000, 40000}), {9, -0.0001}},
        {"one triangle count: no slope, the median time", pointsOn({3, 0}, {500, 500, 500}, {0, 4, 1}), {4, 0}},
        {"no points", {}, {0, 0}},
    };
    for (const Case& c : cases) {
        const LineFit fit = fitLine(c.points);
        // The bounds suit each scale: a slope near 0.001 ms per triangle needs a far finer
        // tolerance than an intercept of a few ms.
        EXPECT_NEAR(fit.interceptMs, c.expected.interceptMs, 1e-9) << c.name;
        EXPECT_NEAR(fit.msPerTriangle, c.expected.msPerTriangle, 1e-12) << c.name;
    }
}
