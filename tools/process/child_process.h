#pragma once

#include <string>
#include <vector>

// A helper process (ffmpeg, a part of a recording, a fresh copy of a tool)
// in a process group of its own, so a Ctrl-C on the terminal reaches only
// the tool, which then decides what happens to the half-written output. Its
// signals start at their defaults.
struct ChildStart {
    std::vector<std::string> arguments;    // the first is the name it is run under
    std::string program;                   // the file run; empty: the first argument
    std::string folder;                    // its working directory; empty: this one's
    int input = -1;                        // not -1: its standard input
    int output = -1;                       // not -1: its standard output
    int errors = -1;                       // not -1: its standard error
    std::vector<std::string> environment;  // NAME=VALUE over this process's own
    bool endWithParent = false;            // sent SIGTERM when this process dies, however it dies
};

// An error message, empty when it started.
std::string spawnChild(const ChildStart& start, int& pid);

// The child's wait status, -1 when it cannot be had.
int waitForChild(int pid);

// "ffmpeg failed with exit status 1" and the like; empty for a clean exit.
std::string describeExit(const std::string& name, int status);
