#pragma once

#include <set>
#include <string>
#include <vector>

#include "app/frame_capture.h"

// Running tovarune-record as a separate process in a folder set up like the
// staged one, and reading back what it wrote.

inline const std::string recorderPath = TOVARUNE_BINARY_DIR "/tovarune-record";

// A fresh working folder: the staged models and shaders linked in, and the
// given move script as gameplan.txt.
std::string makeReplayFolder(const std::string& script);

struct RecorderRun {
    int status = -1;
    std::string out;
    std::string err;
    long peakKilobytes = 0;  // of the recorder or of the largest ffmpeg it ran
};

RecorderRun runRecorder(const std::vector<std::string>& arguments, const std::string& folder,
                        const std::vector<std::string>& environment = {});

// The names in a folder, hidden ones included.
std::set<std::string> folderEntries(const std::string& folder);

// Decodes a PNG with ffmpeg, not with the library that wrote it; an empty
// image when it cannot be read.
Image decodePng(const std::string& path, int width, int height);
