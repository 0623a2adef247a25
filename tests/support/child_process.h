#pragma once

#include <string>
#include <vector>

// A program run by a test: started in a folder with extra environment,
// standard input from /dev/null, its output captured in files.
struct ChildProcess {
    int pid = -1;
    std::string stdoutPath;
    std::string stderrPath;
    long peakKilobytes = 0;  // once it ended: the largest resident size of it or any child it waited for
};

ChildProcess startProcess(const std::vector<std::string>& argv, const std::string& workingDirectory,
                          const std::vector<std::string>& environment = {});

// Waits up to timeoutSeconds; the exit status, or -1 when it did not end
// (the process is then killed) or ended by a signal.
int waitForExit(ChildProcess& child, double timeoutSeconds);
bool stillRunning(const ChildProcess& child);

// Waits up to timeoutSeconds until the process has a handler for `signal`
// (its SigCgt in /proc), so a signal sent next is caught, not fatal.
bool waitForHandler(int pid, int signal, double timeoutSeconds);

std::string readText(const std::string& path);

// Runs a shell command and returns what it printed on standard output.
std::string commandOutput(const std::string& command);

// A fresh empty folder under the build tree's temporary area.
std::string makeTemporaryFolder(const std::string& label);
