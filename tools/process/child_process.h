#pragma once

#include <csignal>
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
    bool endWithParent = false;            // sent parentDeathSignal when this process dies, however it dies
    int parentDeathSignal = SIGTERM;       // SIGKILL for a program that may ignore SIGTERM
};

// An error message, empty when it started. A script whose interpreter is
// missing is told apart from a missing file.
std::string spawnChild(const ChildStart& start, int& pid);

// A small process of ours that joins the process group `group` (a child's,
// started with endWithParent) and kills the whole group when this process
// dies, however it dies, so that what the child forked ends with it. It
// holds none of this process's files. Like endWithParent it answers to the
// calling thread, whose end counts as the parent's death: start both from
// the thread that outlives the child. Its id, to reap once the group is
// ended; -1 when it could not be started.
int startGroupGuard(int group);

// The child's wait status, -1 when it cannot be had.
int waitForChild(int pid);

// "ffmpeg failed with exit status 1" and the like; empty for a clean exit.
std::string describeExit(const std::string& name, int status);
