#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A GIF's palette is made from all its frames before the first is written,
// and ffmpeg doing both in one run holds every frame in memory. Instead the
// raw frames go to a spool file beside the output, unlinked as soon as it is
// open so that nothing is left however the run ends, and ffmpeg reads it
// twice: once to make the palette, once to apply it. Memory stays that of
// one frame; the disk holds the raw frames until the GIF is written.
struct GifSpool {
    int file = -1;                            // the frames, written in order
    std::vector<std::string> makePalette;     // ffmpeg's two runs, each reading
    std::vector<std::string> applyPalette;    // the spool on its standard input
    std::filesystem::path palette;            // made by the first run for the second
};

// Opens the spool for `output`. `reading` is ffmpeg's command line up to its
// options for the raw frames on standard input; `filters` are applied to
// every frame before the palette. An error message, empty when it is open.
std::string startGifSpool(GifSpool& spool, const std::vector<std::string>& reading, const std::string& filters,
                          const std::filesystem::path& output);

// Runs ffmpeg over the spooled frames and closes the spool; an error
// message, empty when the GIF was written.
std::string finishGifSpool(const GifSpool& spool);

// Closes the spool without writing the GIF.
void abandonGifSpool(const GifSpool& spool);
