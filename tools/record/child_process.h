#pragma once

#include <string>
#include <vector>

// A helper process (ffmpeg, or the recorder itself for a part of the
// frames) in a process group of its own, so a Ctrl-C on the terminal
// reaches only the recorder, which then decides what happens to the
// half-written output. Its signals start at their defaults. With `input`
// not -1 that descriptor becomes its standard input. An error message,
// empty when it started.
std::string spawnChild(const std::vector<std::string>& arguments, int input, int& pid);

// The child's wait status, -1 when it cannot be had.
int waitForChild(int pid);

// "ffmpeg failed with exit status 1" and the like; empty for a clean exit.
std::string describeExit(const std::string& name, int status);
