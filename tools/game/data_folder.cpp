#include "tools/game/data_folder.h"

#include <filesystem>

namespace fs = std::filesystem;

std::string findDataFolder(const std::string& given)
{
    if (!given.empty())
        return given;
    std::error_code error;
    if (fs::is_directory("models", error))
        return ".";
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error && fs::is_directory(program.parent_path() / "stage" / "models", error))
        return (program.parent_path() / "stage").string();
    return ".";
}

std::string gameInputPath(const std::string& given, const std::string& dataFolder)
{
    if (!given.empty())
        return given;
    return dataFolder == "." ? "gameplan.txt" : dataFolder + "/gameplan.txt";
}
