// Generating the folder: byte-identical on every run, and failures that
// name what went wrong, from the library and from the command line.
#include "tests/modelgen/generated_set.h"

#include "tools/modelgen/model_set.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

using namespace modelgen_test;

namespace {

// Maps each top-level entry's file name to its whole content. Binary mode keeps the bytes exactly
// as written, so the comparison below is byte for byte.
std::map<std::string, std::string> folder_contents(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        contents[entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return contents;
}

struct CommandRun {
    // Stays -1 when the process did not exit normally, for instance when it was killed by a
    // signal.
    int status = -1;
    std::string output;
};

// Runs the generator through the shell, with standard output and standard error both redirected
// into one log file in a fresh scratch folder. The arguments are pasted in unquoted, so callers
// quote any path themselves.
CommandRun run_generator(const std::string& arguments)
{
    const std::filesystem::path log = scratch_folder() / "log.txt";
    const std::string command = std::string("\"") + MODELGEN_EXECUTABLE + "\" " + arguments + " > \"" +
                                log.string() + "\" 2>&1";
    const int raw = std::system(command.c_str());
    std::ifstream in(log);
    CommandRun run;
    // std::system hands back a wait status, which WIFEXITED and WEXITSTATUS decode into the exit
    // code.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

}  // namespace

TEST(ModelgenOutput, SameBytesEveryRun)
{
    const std::filesystem::path again = scratch_folder() / "models";
    // Generates a second copy into a new folder, then checks it against the shared set. Equal
    // sizes plus every first name being found in the second means both folders hold the same
    // names.
    const modelgen::Outcome outcome = modelgen::generate_model_set(again);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    const auto first = folder_contents(generated_folder());
    const auto second = folder_contents(again);
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) {
        ASSERT_TRUE(second.count(name)) << name;
        // EXPECT rather than ASSERT, so every differing file is reported and not just the first.
        EXPECT_TRUE(bytes == second.at(name)) << name << " differs between runs";
    }
}

TEST(ModelgenOutput, ReplacesAnEarlierSet)
{
    const std::filesystem::path folder = scratch_folder();
    // The second run finds the folder already full of the first run's files and must still
    // succeed.
    ASSERT_TRUE(modelgen::generate_model_set(folder).ok);
    const modelgen::Outcome again = modelgen::generate_model_set(folder);
    EXPECT_TRUE(again.ok) << again.error;
}

// Run as root, permissions do not stop writing, so the folder or a file in
// it is made impossible by putting something else where it must go.
TEST(ModelgenOutput, UnwritableTargetsFailWithTheirPath)
{
    const struct {
        const char* what;
        const char* folder;    // relative to a scratch folder
        const char* blocker;   // made first; a plain file or, ending in '/', a folder
        const char* mentions;  // expected in the error
    } cases[] = {
        {"folder below a plain file", "file/models", "file", "file/models"},
        {"folder is a plain file", "models", "models", "models"},
        {"image name taken by a folder", "models", "models/ivory.png/", "ivory.png"},
        {"model name taken by a folder", "models", "models/w_king.3ds/", "w_king.3ds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path root = scratch_folder();
        const std::string blocker = c.blocker;
        // A trailing '/' marks a blocker that is a folder. Otherwise its parent folders are made
        // first, so the plain file can be written where the generator needs a folder or a file.
        if (blocker.back() == '/') {
            std::filesystem::create_directories(root / blocker);
        } else {
            std::filesystem::create_directories((root / blocker).parent_path());
            std::ofstream(root / blocker) << "in the way";
        }
        const modelgen::Outcome outcome = modelgen::generate_model_set(root / c.folder);
        EXPECT_FALSE(outcome.ok);
        // The error must name the blocked path, for instance ivory.png when a folder sits where
        // that image should be written.
        EXPECT_NE(outcome.error.find(c.mentions), std::string::npos) << outcome.error;
    }
}

TEST(ModelgenCommandLine, WritesTheFolder)
{
    // Neither level exists yet, so a pass shows the generator creates nested folders.
    const std::filesystem::path folder = scratch_folder() / "made" / "here";
    const CommandRun run = run_generator("\"" + folder.string() + "\"");
    EXPECT_EQ(run.status, 0) << run.output;
    // A successful run writes nothing to either stream.
    EXPECT_TRUE(run.output.empty()) << run.output;
    for (const std::string& name : model_file_names())
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / name)) << name;
}

TEST(ModelgenCommandLine, BadUseFailsWithOneClearLine)
{
    const std::filesystem::path blocked = scratch_folder() / "plain";
    // A plain file at this path makes plain/models impossible to create, which is expected to exit
    // with status 1 rather than the usage status 2.
    std::ofstream(blocked) << "not a folder";
    const struct {
        std::string arguments;
        int status;
        const char* says;
    } cases[] = {
        {"", 2, "usage: tovarune-modelgen OUTDIR"},
        {"a b", 2, "usage: tovarune-modelgen OUTDIR"},
        {"--verbose", 2, "usage: tovarune-modelgen OUTDIR"},
        {"\"" + (blocked / "models").string() + "\"", 1, "tovarune-modelgen: cannot create folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CommandRun run = run_generator(c.arguments);
        EXPECT_EQ(run.status, c.status);
        // rfind(says, 0) == 0 holds only when the output starts with the expected text.
        EXPECT_EQ(run.output.rfind(c.says, 0), 0u) << run.output;
        // Exactly one newline means the whole message fits on a single line.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
}

// Asking for help is answered, on standard output, and fills no folder of
// that name.
TEST(ModelgenCommandLine, HelpIsAnsweredNotWrittenTo)
{
    const std::filesystem::path here = scratch_folder() / "help";
    std::filesystem::create_directories(here);
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        // Running inside an empty folder means any folder named after the option would appear in
        // here. Standard error is discarded, so the pipe reads standard output alone.
        const std::string command = "cd \"" + here.string() + "\" && \"" + MODELGEN_EXECUTABLE + "\" " +
                                    option + " 2>/dev/null";
        std::FILE* pipe = popen(command.c_str(), "r");
        ASSERT_TRUE(pipe);
        std::string output;
        for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe))
            output += static_cast<char>(c);
        const int raw = pclose(pipe);
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0);
        EXPECT_EQ(output.rfind("usage: tovarune-modelgen OUTDIR\n", 0), 0u) << output;
        // The folder must still be empty after both options have run.
        EXPECT_TRUE(std::filesystem::is_empty(here)) << "a folder was written";
    }
}
