/*
 * Spools raw frames for a GIF into an unlinked file, then feeds that file to ffmpeg twice.
 * startGifSpool opens the file and builds both ffmpeg command lines, and the caller then writes
 * frames to spool.file. finishGifSpool runs the palette pass and, only if that succeeds, the pass
 * that applies the palette; it closes the spool either way. abandonGifSpool closes the spool and
 * removes the palette image without running ffmpeg.
 */
#include "tools/record/gif_spool.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "tools/process/child_process.h"

namespace {

std::string runOverSpool(const GifSpool& spool, const std::vector<std::string>& arguments)
{
    // The child reads through the same open file, so its offset is wherever writing or the
    // previous run left it; rewinding makes each run start at the first frame.
    if (::lseek(spool.file, 0, SEEK_SET) != 0)
        return std::string("cannot read the spooled frames: ") + std::strerror(errno);
    ChildStart start;
    start.arguments = arguments;
    start.input = spool.file;
    int pid = -1;
    const std::string error = spawnChild(start, pid);
    // A failure to start ffmpeg is returned as is; otherwise the result is describeExit's message
    // for the exit status, which callers treat as success when empty.
    return error.empty() ? describeExit("ffmpeg", waitForChild(pid)) : error;
}

}  // namespace

std::string startGifSpool(GifSpool& spool, const std::vector<std::string>& reading, const std::string& filters,
                          const std::filesystem::path& output)
{
    const std::string frames = output.string() + ".frames";
    // O_EXCL refuses a file that already has this name instead of truncating it.
    spool.file = ::open(frames.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (spool.file < 0)
        return "cannot create " + frames + ": " + std::strerror(errno);
    ::unlink(frames.c_str());
    spool.palette = output.string() + ".palette.png";
    spool.makePalette = reading;
    spool.makePalette.insert(spool.makePalette.end(),
                             {"-vf", filters + ",palettegen", "-f", "image2", "-y", spool.palette.string()});
    spool.applyPalette = reading;
    // The second run takes the spool as input 0 and the palette image as input 1, filters the
    // frames, and maps them through the palette with paletteuse.
    spool.applyPalette.insert(spool.applyPalette.end(),
                              {"-i", spool.palette.string(), "-filter_complex",
                               "[0:v]" + filters + "[frames];[frames][1:v]paletteuse", "-f", "gif", "-y",
                               output.string()});
    return {};
}

std::string finishGifSpool(const GifSpool& spool)
{
    std::string error = runOverSpool(spool, spool.makePalette);
    if (error.empty())
        error = runOverSpool(spool, spool.applyPalette);
    // The spool is closed and the palette removed after a failure as well as after success.
    abandonGifSpool(spool);
    return error;
}

void abandonGifSpool(const GifSpool& spool)
{
    ::close(spool.file);
    std::error_code ignored;
    std::filesystem::remove(spool.palette, ignored);
}
