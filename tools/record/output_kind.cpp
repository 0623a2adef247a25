#include "tools/record/output_kind.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

OutputChoice chooseOutputKind(const std::string& path)
{
    std::error_code ignored;
    if (path.ends_with('/') || std::filesystem::is_directory(path, ignored))
        return {OutputKind::PngFolder, {}};
    std::string extension = std::filesystem::path(path).extension().string();
    if (extension.empty())
        return {OutputKind::PngFolder, {}};
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".mp4")
        return {OutputKind::Video, {}};
    if (extension == ".gif")
        return {OutputKind::Gif, {}};
    return {OutputKind::Video, "cannot write " + path + ": unknown output type '" +
                                   std::filesystem::path(path).extension().string() +
                                   "'; use .mp4 for a video, .gif for an animation or a folder name for PNG frames"};
}
