#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A recording split among processes: every frame depends only on its tick,
// so each process replays to the start of its part without drawing and
// records its frames alone.

// Frames first up to (not including) end.
struct FrameRange {
    int64_t first = 0;
    int64_t end = 0;
};

// Contiguous parts in order, their sizes differing by at most one; fewer
// than `jobs` when there are fewer frames.
std::vector<FrameRange> splitFrames(int64_t first, int64_t end, int jobs);

// The command line of the process recording one part: the recorder's own
// arguments (without the program) with the part's frames and its output.
std::vector<std::string> partArguments(const std::vector<std::string>& arguments, const FrameRange& range,
                                       const std::string& output);

// Whether this process records a part for a parent recorder, and so writes
// straight to the output the parent made and will clean up. The parent says
// so in the part's environment, naming itself, and must be this same
// program: no command-line option makes a recorder write in place, nor a
// value left over from another run, nor a shell naming itself.
bool isRecordingPart();

struct PartsResult {
    std::string error;   // set when a part failed
    int stopSignal = 0;  // the signal that stopped the recording, or 0
};

// Runs the recorder at `program` once per part at the same time and waits
// for them all. A failed part or a stop signal ends the others, and the
// parts end with this process however it dies. `environment` ("NAME=value")
// is added to each part's.
PartsResult recordParts(const std::string& program, const std::vector<std::string>& arguments,
                        const std::vector<FrameRange>& ranges, const std::vector<std::string>& outputs,
                        const std::vector<std::string>& environment = {});

// The concat demuxer's list of the parts, in order.
std::string concatList(const std::vector<std::filesystem::path>& parts);

// Joins MP4 parts that each start on a key frame into one MP4, its index in
// front, without encoding them again; an error message, empty on success.
std::string joinVideoParts(const std::string& ffmpeg, const std::vector<std::filesystem::path>& parts,
                           const std::filesystem::path& list, const std::filesystem::path& output);
