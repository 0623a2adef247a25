/*
 * Tests the guarded file reading that the loaders share. readFileBytes and openRegularFile refuse
 * anything that is not a regular file, and anything over a byte limit, each time with a readable
 * reason. loadChecked3dsFile builds on them and adds its own 3DS checks. The load-reason reporter
 * routes such reasons to one installed sink. One table of hostile entries, placed by place(),
 * drives both the raw readers and the 3DS loader, and HangGuard turns any blocking open or read
 * into a killed test instead of a hung one.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <lib3ds/file.h>

#include "assets/check_3ds.h"
#include "assets/file_bytes.h"
#include "assets/load_reasons.h"
#include "assets/read_3ds.h"
#include "tests/support/child_process.h"
#include "tests/support/fixture_3ds.h"

namespace fs = std::filesystem;

namespace {

// What stands where a file is expected.
enum class Standing { Missing, Directory, Fifo, EndlessDevice };

// Creates the given kind of entry at path. Missing creates nothing, so the same table also covers
// absent files. The FIFO never gets a writer, so a blocking open for reading would never return.
void place(const std::string& path, Standing what)
{
    switch (what) {
    case Standing::Missing: break;
    case Standing::Directory: fs::create_directory(path); break;
    case Standing::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
    case Standing::EndlessDevice: fs::create_symlink("/dev/zero", path); break;
    }
}

// Writes the text byte for byte in binary mode, creating or truncating the file. A failed
// ASSERT_NE returns only from this helper, so the calling test goes on.
void writeText(const std::string& path, const std::string& text)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

// A read that waits for a FIFO's writer never returns: the alarm ends the
// test program instead of letting it hang.
struct HangGuard {
    // SIGALRM, left at its default action, ends the whole process after 20 seconds. The destructor
    // cancels the alarm once the guarded step has returned.
    HangGuard() { ::alarm(20); }
    ~HangGuard() { ::alarm(0); }
};

struct StandingCase {
    const char* name;
    Standing what;
    const char* reason;
};

// The reasons are compared as exact strings by both the file-reading tests and the 3DS tests. The
// link to /dev/zero must be reported as a device, not followed into an endless read.
const StandingCase STANDING_CASES[] = {
    {"missing", Standing::Missing, "file not found"},
    {"directory", Standing::Directory, "is a directory, not a regular file"},
    {"fifo-without-writer", Standing::Fifo, "is a FIFO, not a regular file"},
    {"link-to-dev-zero", Standing::EndlessDevice, "is a device, not a regular file"},
};

}  // namespace

TEST(FileBytes, RefusesWhatIsNoRegularFileWithoutWaiting)
{
    const std::string folder = makeTemporaryFolder("file-bytes");
    for (const StandingCase& c : STANDING_CASES) {
        const std::string path = folder + "/" + c.name;
        place(path, c.what);
        HangGuard guard;
        // Starts non-empty; after a refusal only the result and the reason are checked, not these
        // bytes.
        std::vector<unsigned char> bytes = {1, 2, 3};
        std::string reason;
        EXPECT_FALSE(readFileBytes(path, 1 << 20, bytes, reason)) << c.name;
        EXPECT_EQ(reason, c.reason) << c.name;
        // Cleared so that the second check sees only what openRegularFile writes.
        reason.clear();
        EXPECT_EQ(openRegularFile(path, "r", reason), nullptr) << c.name;
        EXPECT_EQ(reason, c.reason) << c.name;
    }
}

TEST(FileBytes, ReadsARegularFileUpToItsLimit)
{
    const std::string folder = makeTemporaryFolder("file-bytes");
    writeText(folder + "/five", "hello");
    const struct {
        std::size_t maxBytes;
        bool ok;
        const char* reason;
    } cases[] = {
        {6, true, ""},
        {5, true, ""},
        {4, false, "is 5 bytes, over the limit of 4 bytes"},
    };
    for (const auto& c : cases) {
        std::vector<unsigned char> bytes;
        std::string reason;
        EXPECT_EQ(readFileBytes(folder + "/five", c.maxBytes, bytes, reason), c.ok) << c.maxBytes;
        EXPECT_EQ(reason, c.reason) << c.maxBytes;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.ok ? "hello" : "") << c.maxBytes;
    }

    // The stream handed out reads as an ordinary blocking one.
    std::string reason;
    FILE* file = openRegularFile(folder + "/five", "r", reason);
    ASSERT_NE(file, nullptr) << reason;
    // The zeroed buffer is larger than the file, so the text read stays zero-terminated for
    // EXPECT_STREQ.
    char text[8] = {};
    EXPECT_EQ(std::fread(text, 1, sizeof text, file), 5u);
    EXPECT_STREQ(text, "hello");
    std::fclose(file);
}

namespace {

// Turns one load into a comparable string. A returned file is freed through lib3ds and gives
// "loaded"; otherwise the result is the reason the loader wrote.
std::string modelReason(const std::string& path)
{
    std::string reason;
    Lib3dsFile* file = loadChecked3dsFile(path.c_str(), reason);
    if (file != nullptr) {
        lib3ds_file_free(file);
        return "loaded";
    }
    return reason;
}

}  // namespace

TEST(ModelLoadReason, SaysWhyEachBadModelWasRefused)
{
    const std::string folder = makeTemporaryFolder("model-reasons");
    Fixture3ds good;
    good.meshes = {squareMesh("body", "")};
    ASSERT_TRUE(writeFixture3ds(good, folder + "/good.3ds"));

    // A copy of the good model whose second face names point 9, while the square mesh has 4
    // points. The loader must reject that index rather than read past the points.
    Fixture3ds pastThePoints = good;
    pastThePoints.meshes[0].faces[1] = {0, 2, 9};
    ASSERT_TRUE(writeFixture3ds(pastThePoints, folder + "/past.3ds"));

    const std::string goodBytes = readText(folder + "/good.3ds");
    // Dropping the last 7 bytes leaves the top chunk claiming the original length. The reason
    // quotes that length next to the shorter file size.
    writeText(folder + "/cut.3ds", goodBytes.substr(0, goodBytes.size() - 7));
    writeText(folder + "/text.3ds", "solid cube\nendsolid\n");
    writeText(folder + "/huge.3ds", goodBytes);
    // Makes the file one byte over kMax3dsFileBytes, which the expected reason shows to be
    // 67108864.
    fs::resize_file(folder + "/huge.3ds", kMax3dsFileBytes + 1);  // sparse: no disk used

    // text.3ds is refused by its first two bytes, "so", read as a little-endian chunk id.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"good.3ds", "loaded"},
        {"cut.3ds", "top chunk has length " + std::to_string(goodBytes.size()) + ", past the end of the " +
                        std::to_string(goodBytes.size() - 7) + "-byte file"},
        {"past.3ds", "mesh 'body': face 1 names point 9 of 4"},
        {"text.3ds", "not a 3DS file: it starts with chunk 0x6F73"},
        {"huge.3ds", "is 67108865 bytes, over the limit of 67108864 bytes"},
    };
    for (const auto& [name, reason] : cases)
        EXPECT_EQ(modelReason(folder + "/" + name), reason) << name;

    // Reuses the hostile entries with a .3ds suffix, again under the hang guard. The model loader
    // must give the same reasons as readFileBytes.
    for (const StandingCase& c : STANDING_CASES) {
        const std::string path = folder + "/" + c.name + ".3ds";
        place(path, c.what);
        HangGuard guard;
        EXPECT_EQ(modelReason(path), c.reason) << c.name;
    }
}

namespace {

// Every path and reason the test reporter receives, in order. It is a global so that the plain
// function hear can reach it.
std::vector<std::pair<std::string, std::string>> heard;

void hear(const std::string& path, const std::string& reason)
{
    heard.emplace_back(path, reason);
}

}  // namespace

TEST(LoadReasonReporter, ReachesTheInstalledReporterOnly)
{
    heard.clear();
    // With no reporter installed, a reason is dropped without error.
    reportLoadReason("models/a.png", "file not found");  // none installed yet
    EXPECT_TRUE(heard.empty());

    setLoadReasonReporter(hear);
    reportLoadReason("models/b.3ds", "not a 3DS file");
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, std::string>>{{"models/b.3ds", "not a 3DS file"}}));

    testing::internal::CaptureStderr();
    // Installs a stderr reporter in place of hear. It prints "name: path: reason" and a newline,
    // and heard keeps its single entry.
    reportLoadReasonsOnStderr("tovarune-tool");
    reportLoadReason("models/c.3ds", "is a directory");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "tovarune-tool: models/c.3ds: is a directory\n");
    EXPECT_EQ(heard.size(), 1u);  // replaced, not added to

    // Clearing the reporter makes reports silent again, so later tests start with none installed.
    setLoadReasonReporter(nullptr);
    testing::internal::CaptureStderr();
    reportLoadReason("models/d.3ds", "file not found");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
