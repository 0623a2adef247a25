/*
 * Finds the folder the viewer's data is read from, and the default game file within it. The
 * program's own folder comes from /proc/self/exe, and "." stands in whenever nothing better is
 * found.
 */
#include "tools/game/data_folder.h"

namespace fs = std::filesystem;

std::string dataFolderNear(const fs::path& programFolder)
{
    std::error_code error;
    // The build tree's stage is tried before the installed share folder: a program in /usr/bin
    // gives /usr/share/tovarune. Through the error_code, a failed check counts as no folder.
    for (const fs::path& folder : {programFolder / "stage", programFolder.parent_path() / "share" / "tovarune"}) {
        if (fs::is_directory(folder / "models", error))
            return folder.lexically_normal().string();
    }
    return {};
}

std::string findDataFolder(const std::string& given)
{
    if (!given.empty())
        return given;
    std::error_code error;
    if (fs::is_directory("models", error))
        return ".";
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return ".";
    const std::string near = dataFolderNear(program.parent_path());
    return near.empty() ? "." : near;
}

std::string gameInputPath(const std::string& given, const std::string& dataFolder)
{
    if (!given.empty())
        return given;
    return dataFolder == "." ? "gameplan.txt" : dataFolder + "/gameplan.txt";
}
