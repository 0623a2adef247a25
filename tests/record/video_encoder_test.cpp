/*
 * Exercises the recorder's video encoder from start to finish with a real ffmpeg. findOnPath picks
 * an executable from PATH. startVideoEncoder launches or prepares the encoder. feed pushes raw RGB
 * frames through a PipeWriter into the encoder's input. finishVideoEncoder or abandonVideoEncoder
 * then ends the run. Finished files are checked with ffprobe for codec, size, pixel format, frame
 * rate and decoded frame count.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/child_process.h"
#include "tools/process/stop_signals.h"
#include "image/image.h"
#include "tools/record/pipe_writer.h"
#include "tools/record/video_encoder.h"

namespace {

// Sets PATH for one test and puts the old value back.
struct PathSetting {
    // Default member initialisers run before the constructor body, so the old PATH is saved before
    // setenv replaces it; an unset PATH is saved, and later restored, as an empty one.
    std::string saved = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    explicit PathSetting(const std::string& path) { setenv("PATH", path.c_str(), 1); }
    ~PathSetting() { setenv("PATH", saved.c_str(), 1); }
};

// Both fake programs get the same contents and differ only in mode, so findOnPath is judged on the
// execute bit alone.
void makeFile(const std::string& path, mode_t mode)
{
    std::ofstream(path) << "#!/bin/sh\n";
    chmod(path.c_str(), mode);
}

Image frame(int width, int height, int shade)
{
    Image image;
    image.width = width;
    image.height = height;
    // The size_t cast makes the product wide before it is multiplied: 64 by 48 gives 9216 bytes,
    // all set to shade, and shades above 255 wrap modulo 256 in the cast.
    image.rgb.assign(static_cast<std::size_t>(width) * height * 3, static_cast<unsigned char>(shade));
    return image;
}

std::string probe(const std::string& path)
{
    // -count_frames makes nb_read_frames a count of decoded frames, and default=nw=1 prints bare
    // key=value lines, the form the expected strings use.
    return commandOutput("ffprobe -v error -count_frames -show_entries "
                         "stream=codec_name,width,height,pix_fmt,r_frame_rate,nb_read_frames -of default=nw=1 '" +
                         path + "'");
}

}  // namespace

TEST(VideoEncoderTest, FindsOnlyExecutablesOnPath)
{
    const std::string first = makeTemporaryFolder("path");
    const std::string second = makeTemporaryFolder("path");
    makeFile(first + "/ffmpeg", 0644);
    makeFile(second + "/ffmpeg", 0755);
    {
        PathSetting path(first + ":" + second);
        // The copy in the first folder is not executable, so the search goes on to the second
        // folder.
        EXPECT_EQ(findOnPath("ffmpeg"), second + "/ffmpeg");
        EXPECT_EQ(findOnPath("no-such-program"), "");
    }
    {
        PathSetting path(first);
        // The only match lacks the execute bit, so nothing is found.
        EXPECT_EQ(findOnPath("ffmpeg"), "");
    }
    {
        PathSetting path("");
        EXPECT_EQ(findOnPath("ffmpeg"), "");
    }
}

namespace {

// Feeds frames to the encoder as the recorder does, through the pipe writer;
// false once a frame could not be passed on.
bool feed(const VideoEncoder& encoder, int frames)
{
    PipeWriter pipe;
    startPipeWriter(pipe, encoder.input);
    bool queued = true;
    // Stops at the first frame that could not be queued.
    for (int i = 0; i < frames && queued; ++i) {
        // Shades step by 30, so each of the 7 frames in most tests differs from the one before.
        const Image image = frame(64, 48, i * 30);
        queued = queueBytes(pipe, image.rgb.data(), image.rgb.size());
    }
    // The writer is ended even after a failed queue, and both results must hold.
    return endPipeWriter(pipe) && queued;
}

}  // namespace

TEST(VideoEncoderTest, EncodesEveryFrameAsH264InAnMp4WhateverTheFileName)
{
    installStopSignals();
    const std::string ffmpeg = findOnPath("ffmpeg");
    ASSERT_NE(ffmpeg, "");
    // The name has no video extension, yet the probe below finds h264 in an mp4.
    const std::string output = makeTemporaryFolder("encoder") + "/.clip.tmp";
    const VideoEncoderStart start = startVideoEncoder(ffmpeg, 64, 48, 12.5, output);
    ASSERT_TRUE(start.encoder) << start.error;
    ASSERT_TRUE(feed(*start.encoder, 7));
    EXPECT_EQ(finishVideoEncoder(*start.encoder), "");
    // A rate of 12.5 frames per second is reported as the fraction 25/2.
    EXPECT_EQ(probe(output), "codec_name=h264\nwidth=64\nheight=48\npix_fmt=yuv420p\nr_frame_rate=25/2\n"
                             "nb_read_frames=7\n");
}

TEST(VideoEncoderTest, AGifIsMadeFromSpooledFramesThatLeaveNothingBehind)
{
    installStopSignals();
    const std::string folder = makeTemporaryFolder("encoder");
    const std::string output = folder + "/.clip.tmp";
    const VideoEncoderStart start = startVideoEncoder(findOnPath("ffmpeg"), 64, 48, 10, output, true, true);
    ASSERT_TRUE(start.encoder) << start.error;
    EXPECT_EQ(start.encoder->pid, -1);  // ffmpeg runs only once every frame is in
    ASSERT_TRUE(feed(*start.encoder, 7));
    // Mid-run, the folder is still empty: the spooled frames have no entry in it.
    EXPECT_EQ(commandOutput("ls -A '" + folder + "'"), "");  // the spool has no name
    EXPECT_EQ(finishVideoEncoder(*start.encoder), "");
    EXPECT_EQ(probe(output), "codec_name=gif\nwidth=64\nheight=48\npix_fmt=bgra\nr_frame_rate=10/1\n"
                             "nb_read_frames=7\n");
    // Once finished, only the output file is left.
    EXPECT_EQ(commandOutput("ls -A '" + folder + "'"), ".clip.tmp\n");

    const std::string abandoned = folder + "/.abandoned.tmp";
    const VideoEncoderStart second = startVideoEncoder(findOnPath("ffmpeg"), 64, 48, 10, abandoned, true, true);
    ASSERT_TRUE(second.encoder) << second.error;
    ASSERT_TRUE(feed(*second.encoder, 2));
    abandonVideoEncoder(*second.encoder);
    // Abandoning the spooled encoder leaves no .abandoned.tmp behind.
    EXPECT_EQ(commandOutput("ls -A '" + folder + "'"), ".clip.tmp\n");
}

TEST(VideoEncoderTest, AFailingEncoderIsReportedNotFatal)
{
    installStopSignals();
    // The output's parent folder does not exist, so ffmpeg starts but cannot write its file.
    const std::string output = makeTemporaryFolder("encoder") + "/missing/clip.mp4";
    const VideoEncoderStart start = startVideoEncoder(findOnPath("ffmpeg"), 64, 48, 10, output);
    ASSERT_TRUE(start.encoder) << start.error;
    // The result is ignored; once ffmpeg has exited, queueing the 50 frames can fail.
    feed(*start.encoder, 50);
    EXPECT_NE(finishVideoEncoder(*start.encoder).find("ffmpeg failed with exit status"), std::string::npos);
}

TEST(VideoEncoderTest, AnAbandonedEncoderIsGoneAtOnce)
{
    installStopSignals();
    const std::string output = makeTemporaryFolder("encoder") + "/clip.mp4";
    const VideoEncoderStart start = startVideoEncoder(findOnPath("ffmpeg"), 64, 48, 10, output);
    ASSERT_TRUE(start.encoder) << start.error;
    ASSERT_TRUE(feed(*start.encoder, 1));
    abandonVideoEncoder(*start.encoder);
    // Signal 0 only tests whether the pid exists; -1 shows the process was already reaped when
    // abandon returned.
    EXPECT_EQ(kill(start.encoder->pid, 0), -1);  // reaped: no such process
}

TEST(VideoEncoderTest, AnEncoderThatCannotStartSaysSo)
{
    const VideoEncoderStart start =
        startVideoEncoder("/nonexistent/ffmpeg", 64, 48, 10, makeTemporaryFolder("encoder") + "/clip.mp4");
    EXPECT_FALSE(start.encoder);
    EXPECT_EQ(start.error, "cannot start /nonexistent/ffmpeg: No such file or directory");
}
