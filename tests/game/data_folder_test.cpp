/*
 * Builds a temporary tree of folder layouts and checks which folder dataFolderNear chooses for
 * each program folder. A candidate counts only when it has a models folder. The build stage is
 * tried before an installed share folder, and an empty string means none fits.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/child_process.h"
#include "tools/game/data_folder.h"

namespace fs = std::filesystem;

// Where a program finds its models from the folder it is in: the build
// tree's stage first, then an installed prefix's share folder.
TEST(DataFolderTest, FoundFromWhereTheProgramIs)
{
    const fs::path root = makeTemporaryFolder("data-folder");
    fs::create_directories(root / "build" / "stage" / "models");
    fs::create_directories(root / "prefix" / "bin");
    fs::create_directories(root / "prefix" / "share" / "tovarune" / "models");
    // Both candidates exist here, so the result shows which one is tried first.
    fs::create_directories(root / "both" / "bin" / "stage" / "models");
    fs::create_directories(root / "both" / "share" / "tovarune" / "models");
    fs::create_directories(root / "bare" / "bin");
    fs::create_directories(root / "empty" / "bin");
    // A share folder without models under it must not count.
    fs::create_directories(root / "empty" / "share" / "tovarune");
    struct Case {
        std::string name;
        fs::path programFolder;
        fs::path expected;  // empty: none
    };
    // For a build tree the program folder itself holds the stage. For a prefix, the share folder
    // sits beside bin.
    const Case cases[] = {
        {"a build tree", root / "build", root / "build" / "stage"},
        {"an installed prefix", root / "prefix" / "bin", root / "prefix" / "share" / "tovarune"},
        {"the stage before the share folder", root / "both" / "bin", root / "both" / "bin" / "stage"},
        {"nothing beside it", root / "bare" / "bin", ""},
        {"a share folder without models", root / "empty" / "bin", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared as strings, so an empty expected path stands for "no folder found".
        EXPECT_EQ(dataFolderNear(c.programFolder), c.expected.string());
    }
}
