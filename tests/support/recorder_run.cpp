/*
 * Sets up a working folder like the stage, runs the recorder there as a child process, and reads
 * back its output, folder listing and PNG frames.
 */
#include "tests/support/recorder_run.h"

#include <filesystem>
#include <fstream>

#include "tests/support/child_process.h"

namespace fs = std::filesystem;

std::string makeReplayFolder(const std::string& script)
{
    const std::string folder = makeTemporaryFolder("record");
    const fs::path stage = TOVARUNE_BINARY_DIR "/stage";
    // Links, not copies: the stage must exist under the binary folder.
    for (const char* name : {"models", "vertex.txt", "fragment.txt"})
        fs::create_symlink(stage / name, fs::path(folder) / name);
    std::ofstream(folder + "/gameplan.txt", std::ios::binary) << script;
    return folder;
}

RecorderRun runRecorder(const std::vector<std::string>& arguments, const std::string& folder,
                        const std::vector<std::string>& environment)
{
    std::vector<std::string> argv = {recorderPath};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ChildProcess child = startProcess(argv, folder, environment);
    RecorderRun run;
    // Up to 300 seconds; the status is -1 when the recorder was killed or ended by a signal, and
    // its output is read either way.
    run.status = waitForExit(child, 300);
    run.out = readText(child.stdoutPath);
    run.err = readText(child.stderrPath);
    run.peakKilobytes = child.peakKilobytes;
    return run;
}

std::set<std::string> folderEntries(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

Image decodePng(const std::string& path, int width, int height)
{
    Image image;
    const std::string rgb =
        commandOutput("ffmpeg -v error -i '" + path + "' -f rawvideo -pix_fmt rgb24 - 2>/dev/null");
    // Any size other than width x height x 3 bytes gives the empty image: a 4x2 frame needs 24.
    if (rgb.size() != static_cast<std::size_t>(width) * height * 3)
        return image;
    image.width = width;
    image.height = height;
    image.rgb.assign(rgb.begin(), rgb.end());
    return image;
}
