/*
 * Picks the output kind from the path: a folder or a name without an extension means PNG frames,
 * .mp4 and .gif are matched by extension, and anything else returns an error with the Video kind.
 */
#include "tools/record/output_kind.h"

#include <filesystem>

#include "tools/process/file_suffix.h"

OutputChoice chooseOutputKind(const std::string& path)
{
    std::error_code ignored;
    // The is_directory error is ignored, so a path that cannot be checked falls through to the
    // extension tests.
    if (path.ends_with('/') || std::filesystem::is_directory(path, ignored))
        return {OutputKind::PngFolder, {}};
    // The extension alone: ".mp4" by itself names a hidden file, not a video.
    const std::string extension = std::filesystem::path(path).extension().string();
    if (extension.empty())
        return {OutputKind::PngFolder, {}};
    if (hasSuffix(extension, ".mp4"))
        return {OutputKind::Video, {}};
    if (hasSuffix(extension, ".gif"))
        return {OutputKind::Gif, {}};
    return {OutputKind::Video, "cannot write " + path + ": unknown output type '" + extension +
                                   "'; use .mp4 for a video, .gif for an animation or a folder name for PNG frames"};
}
