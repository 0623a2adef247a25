/*
 * Checks how chooseOutputKind classifies an output path. A name ending in .mp4, in any letter
 * case, means video. A name with no extension, a trailing slash, a dot-file or an existing folder
 * means a PNG folder, even a folder named clip.mp4. Any other extension gets an error that quotes
 * the path and the extension.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/child_process.h"
#include "tools/record/output_kind.h"

TEST(OutputKindTest, TheExtensionOrAnExistingFolderDecides)
{
    const std::string folder = makeTemporaryFolder("kind");
    // A real folder whose name ends in .mp4, so the cases can show that an existing folder
    // outranks the extension.
    std::filesystem::create_directory(folder + "/clip.mp4");
    struct Case {
        std::string path;
        OutputKind kind;
    };
    const Case cases[] = {
        {"replay.mp4", OutputKind::Video},
        {"out/Replay.MP4", OutputKind::Video},
        {"/tmp/a.b/c.Mp4", OutputKind::Video},
        {"frames", OutputKind::PngFolder},
        {"frames/", OutputKind::PngFolder},
        {"run.mp4/", OutputKind::PngFolder},
        {"a.b/frames", OutputKind::PngFolder},
        {".hidden", OutputKind::PngFolder},
        {folder, OutputKind::PngFolder},
        {folder + "/clip.mp4", OutputKind::PngFolder},
    };
    for (const Case& c : cases) {
        const OutputChoice choice = chooseOutputKind(c.path);
        EXPECT_EQ(choice.error, "") << c.path;
        EXPECT_EQ(choice.kind, c.kind) << c.path;
    }
}

TEST(OutputKindTest, RefusesOtherExtensionsNamingThem)
{
    for (const char* path : {"replay.avi", "frame.png", "replay.mp4.part", "replay.", "a/b.mkv"}) {
        const OutputChoice choice = chooseOutputKind(path);
        const std::string extension = std::filesystem::path(path).extension().string();
        EXPECT_NE(choice.error.find("cannot write " + std::string(path) + ": unknown output type '" + extension + "'"),
                  std::string::npos)
            << choice.error;
    }
}
