/*
 * Test helpers for running a program as a child process and inspecting it. startProcess reads the
 * child's input from /dev/null, sends its output and errors to fresh files in a temporary folder
 * and starts it through spawnChild; waitForExit then polls until it ends or a deadline passes,
 * recording peak memory, and kills it on timeout. waitForHandler polls /proc until a signal shows
 * as caught, and readText, commandOutput and makeTemporaryFolder are small file and shell
 * utilities.
 */
#include "tests/support/child_process.h"

#include "tools/process/child_process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

ChildProcess startProcess(const std::vector<std::string>& argv, const std::string& workingDirectory,
                          const std::vector<std::string>& environment)
{
    ChildProcess child;
    static int serial = 0;
    const std::string base = makeTemporaryFolder("child") + "/" + std::to_string(++serial);
    child.stdoutPath = base + ".out";
    child.stderrPath = base + ".err";
    const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int out = open(child.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err = open(child.stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ChildStart start;
    start.arguments = argv;
    start.folder = workingDirectory;
    start.input = in;
    start.output = out;
    start.errors = err;
    start.environment = environment;
    spawnChild(start, child.pid);
    // The parent's copies are closed once spawnChild returns; O_CLOEXEC keeps them out of other
    // programs this process executes.
    for (const int fd : {in, out, err})
        close(fd);
    return child;
}

int waitForExit(ChildProcess& child, double timeoutSeconds)
{
    if (child.pid <= 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        rusage usage{};
        // WNOHANG returns at once; a match means the child has ended and is reaped, and its
        // resource usage comes back in the same call.
        if (wait4(child.pid, &status, WNOHANG, &usage) == child.pid) {
            child.peakKilobytes = usage.ru_maxrss;
            // A child ended by a signal reports -1, the same as a timeout.
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(child.pid, SIGKILL);
    // Reaps the killed child so it does not remain a zombie.
    waitpid(child.pid, &status, 0);
    return -1;
}

bool stillRunning(const ChildProcess& child)
{
    int status = 0;
    // waitpid with WNOHANG returns 0 while the child runs; once it has exited, this call reaps it.
    return waitpid(child.pid, &status, WNOHANG) == 0;
}

bool waitForHandler(int pid, int signal, double timeoutSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        std::istringstream status(readText("/proc/" + std::to_string(pid) + "/status"));
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("SigCgt:") &&
                (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1) != 0)
                return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::string readText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string commandOutput(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, got);
        pclose(pipe);
    }
    return output;
}

std::string makeTemporaryFolder(const std::string& label)
{
    std::string pattern = std::string(TOVARUNE_BINARY_DIR) + "/test-tmp";
    // The result is ignored, so a test-tmp folder that already exists is fine.
    mkdir(pattern.c_str(), 0755);
    pattern += "/" + label + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp fills in the trailing XXXXXX in place; on failure an empty string is returned.
    return mkdtemp(buffer.data()) != nullptr ? std::string(buffer.data()) : std::string();
}
