#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/recorder_run.h"

// What a recording costs in memory must not grow with what the input holds
// or how long the recording runs: each case compares the recorder's peak
// resident size (or of the largest ffmpeg it ran) on a small input with that
// on a large one.

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true;
#elif defined(__has_feature)
constexpr bool SANITIZED = __has_feature(address_sanitizer);
#else
constexpr bool SANITIZED = false;
#endif

constexpr long MEGABYTE = 1024;  // in the kilobytes getrusage counts

std::string pgnWithTags(const std::string& value)
{
    return "[Event \"" + value + "\"]\n[White \"" + value + "\"]\n[Black \"" + value + "\"]\n\n1. e4 e5 *\n";
}

long peakOf(const std::vector<std::string>& arguments, const std::string& folder)
{
    const RecorderRun run = runRecorder(arguments, folder);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.peakKilobytes;
}

}  // namespace

TEST(RecordMemoryGLTest, TagsOfAnyLengthCostWhatShortOnesDo)
{
    if (SANITIZED)
        GTEST_SKIP() << "the sanitizers' allocator and shadow memory swamp the figures";
    const std::string folder = makeReplayFolder("");
    std::ofstream(folder + "/short.pgn") << pgnWithTags("Casual game");
    // Each value just under the PGN reader's limit on one token.
    std::ofstream(folder + "/long.pgn") << pgnWithTags(std::string(65000, 'W'));
    const std::vector<std::string> titleFrame = {"--end", "0.2", "--rate", "5", "--size", "640x480"};
    std::vector<std::string> shortRun = {"short.pgn", "-o", "short/"};
    std::vector<std::string> longRun = {"long.pgn", "-o", "long/"};
    shortRun.insert(shortRun.end(), titleFrame.begin(), titleFrame.end());
    longRun.insert(longRun.end(), titleFrame.begin(), titleFrame.end());
    const long shortPeak = peakOf(shortRun, folder);
    const long longPeak = peakOf(longRun, folder);
    EXPECT_LT(longPeak, shortPeak + 32 * MEGABYTE) << "short tags " << shortPeak / MEGABYTE << " MB, long tags "
                                                   << longPeak / MEGABYTE << " MB";
}

TEST(RecordMemoryGLTest, AGifTakesTheSameMemoryHoweverLong)
{
    if (SANITIZED)
        GTEST_SKIP() << "the sanitizers' allocator and shadow memory swamp the figures";
    const std::string folder = makeReplayFolder("");
    // Large frames at a low rate: an ffmpeg holding every frame would need
    // about 2 MB a frame, hundreds of megabytes more for the longer GIF.
    const std::vector<std::string> gif = {TOVARUNE_SOURCE_DIR "/data/sample.pgn", "--size", "800x600", "--rate", "4",
                                          "--no-captions", "-o", "game.gif", "--end"};
    std::vector<std::string> shorter = gif;
    shorter.push_back("20");
    std::vector<std::string> longer = gif;
    longer.push_back("60");
    const long shorterPeak = peakOf(shorter, folder);
    const long longerPeak = peakOf(longer, folder);
    EXPECT_LT(longerPeak, shorterPeak + 24 * MEGABYTE) << "20 s " << shorterPeak / MEGABYTE << " MB, 60 s "
                                                       << longerPeak / MEGABYTE << " MB";
}
