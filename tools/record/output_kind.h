#pragma once

#include <string>

// PngFile is the single picture --still writes; a path alone never names it.
enum class OutputKind { Video, Gif, PngFolder, PngFile };

struct OutputChoice {
    OutputKind kind = OutputKind::Video;
    std::string error;  // set when the path names no kind the recorder writes
};

// .mp4 (any case) is a video, .gif an animated GIF; a path ending in '/', an existing folder or a
// name without extension is a folder of PNG frames; anything else is refused
// rather than guessed.
OutputChoice chooseOutputKind(const std::string& path);
