/*
 * Builds, for each case, a staged copy in which one input is replaced by a directory, an unwritten
 * FIFO or a link to /dev/zero, runs a program there, and checks its exit status and what it
 * printed. The viewer cases are parameterised as five files times three kinds, fifteen tests in
 * all. The recorder is run on four cases, and each is checked for its exit status, the reason it
 * gives on standard error, and whether it wrote its still image.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"

// The viewer and the recorder started where one of their input files is a
// directory, a FIFO nobody writes to, or a link to an endless device: each
// ends with the loader's message or goes on as it does without that file,
// and never aborts or stops answering.

namespace {

namespace fs = std::filesystem;

const std::string stage = TOVARUNE_BINARY_DIR "/stage";
const std::string viewer = TOVARUNE_BINARY_DIR "/tovarune";
const std::string recorder = TOVARUNE_BINARY_DIR "/tovarune-record";

// A texture the staged board's material names.
const char* const TEXTURE = "models/board.png";

enum class Standing { Directory, Fifo, EndlessDevice };

// These names appear in generated test names and in failure output; the endless device is shown as
// DevZero.
const char* nameOf(Standing what)
{
    switch (what) {
    case Standing::Directory: return "Directory";
    case Standing::Fifo: return "Fifo";
    case Standing::EndlessDevice: return "DevZero";
    }
    return "";
}

// A copy of the staged folder, as symbolic links, with `replaced` standing as `what`.
std::string stageWith(const std::string& replaced, Standing what)
{
    const std::string folder = makeTemporaryFolder("inputs");
    for (const auto& entry : fs::recursive_directory_iterator(stage)) {
        const fs::path relative = fs::relative(entry.path(), stage);
        // The replaced file is not linked, so it can be created below as the kind under test.
        if (relative == replaced)
            continue;
        if (entry.is_directory())
            fs::create_directories(folder / relative);
        else
            fs::create_symlink(entry.path(), folder / relative);
    }
    const std::string path = folder + "/" + replaced;
    switch (what) {
    case Standing::Directory: fs::create_directory(path); break;
    // Opening a FIFO that nobody writes to blocks until a writer appears, so a passing case shows
    // the program did not hang on it.
    case Standing::Fifo: EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
    // Reads from /dev/zero never reach an end.
    case Standing::EndlessDevice: fs::create_symlink("/dev/zero", path); break;
    }
    return folder;
}

// The window appears and the viewer still answers Escape a second later,
// so start-up neither stopped nor froze.
void expectRunningAndAnswering(ChildProcess& child)
{
    const std::string found =
        commandOutput("timeout 30 xdotool search --sync --onlyvisible --name '^Tovarune$' 2>/dev/null");
    const std::string window = found.substr(0, found.find('\n'));
    ASSERT_FALSE(window.empty()) << readText(child.stdoutPath);
    // Still running a second after the window appears shows that start-up did not stop just after
    // opening it.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_TRUE(stillRunning(child));
    commandOutput("xdotool key --window " + window + " Escape 2>/dev/null");
    EXPECT_EQ(waitForExit(child, 20), 0);
}

struct InputCase {
    std::string file;
    Standing what;
    bool fatal;                 // the viewer ends with status 1
    std::string viewerMessage;  // on its standard output
};

// GoogleTest calls this to print a parameter in failure messages.
void PrintTo(const InputCase& c, std::ostream* os)
{
    *os << c.file << " as " << nameOf(c.what);
}

std::string caseName(const testing::TestParamInfo<InputCase>& info)
{
    std::string name;
    // Test names may hold only letters, digits and underscores: "models/w_queen.3ds" as a
    // directory becomes "models_w_queen_3ds_Directory".
    for (const char c : info.param.file)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name + "_" + nameOf(info.param.what);
}

std::vector<InputCase> inputCases()
{
    std::vector<InputCase> cases;
    for (const Standing what : {Standing::Directory, Standing::Fifo, Standing::EndlessDevice}) {
        cases.push_back({"vertex.txt", what, false, "Shader source vertex.txt could not be opened.\n"});
        cases.push_back({"fragment.txt", what, false, "Shader source fragment.txt could not be opened.\n"});
        cases.push_back({TEXTURE, what, false,
                         std::string("Load of texture ") + TEXTURE + " die not succeed! File not found!"});
        // The model is the only input whose failure ends the viewer.
        cases.push_back(
            {"models/w_queen.3ds", what, true, "quorvex: Error: Loading 3DS modelf models/w_queen.3ds failed.\n"});
        // An empty message is always found, so for the game plan only running and answering Escape
        // are checked.
        cases.push_back({"gameplan.txt", what, false, ""});
    }
    return cases;
}

class ViewerInputsGLTest : public testing::TestWithParam<InputCase> {};

}  // namespace

TEST(StartUpInputsGLTest, TheStagedFolderNamesTheTextureUnderTest)
{
    // Makes sure the texture cases replace a file the staged folder really has.
    ASSERT_TRUE(fs::is_regular_file(stage + "/" + TEXTURE));
}

TEST_P(ViewerInputsGLTest, TheViewerEndsWithTheLoadersMessageOrGoesOn)
{
    const InputCase& c = GetParam();
    const std::string folder = stageWith(c.file, c.what);
    ChildProcess child = startProcess({viewer}, folder);
    if (c.fatal)
        EXPECT_EQ(waitForExit(child, 30), 1);
    else
        expectRunningAndAnswering(child);
    const std::string out = readText(child.stdoutPath);
    EXPECT_NE(out.find(c.viewerMessage), std::string::npos) << out;
    if (c.fatal) {
        // The fatal message must be last; min keeps substr in range when the output is shorter, so
        // the check fails instead of throwing.
        EXPECT_EQ(out.substr(out.size() - std::min(out.size(), c.viewerMessage.size())), c.viewerMessage);
    }
}

INSTANTIATE_TEST_SUITE_P(EachInput, ViewerInputsGLTest, testing::ValuesIn(inputCases()), caseName);

TEST(StartUpInputsGLTest, TheRecorderSaysWhichInputFailedAndWhy)
{
    const struct {
        std::string file;
        Standing what;
        int status;
        std::string reason;
    } cases[] = {
        {"vertex.txt", Standing::Directory, 0, "tovarune-record: vertex.txt: is a directory, not a regular file\n"},
        {"fragment.txt", Standing::Fifo, 0, "tovarune-record: fragment.txt: is a FIFO, not a regular file\n"},
        {TEXTURE, Standing::EndlessDevice, 0,
         std::string("tovarune-record: ") + TEXTURE + ": is a device, not a regular file\n"},
        {"models/w_queen.3ds", Standing::Directory, 1,
         "tovarune-record: models/w_queen.3ds: is a directory, not a regular file\n"},
    };
    for (const auto& c : cases) {
        const std::string folder = stageWith(c.file, c.what);
        // Asks the recorder for a 64 by 48 still written to still.png in the case's folder.
        ChildProcess child = startProcess({recorder, "--size", "64x48", "--still", "0", "still.png"}, folder);
        EXPECT_EQ(waitForExit(child, 60), c.status) << c.file;
        const std::string err = readText(child.stderrPath);
        EXPECT_NE(err.find(c.reason), std::string::npos) << c.file << ":\n" << err;
        // The image exists exactly when the recorder ended with status 0.
        EXPECT_EQ(fs::exists(folder + "/still.png"), c.status == 0) << c.file;
    }
}
