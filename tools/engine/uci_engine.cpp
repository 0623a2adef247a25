/*
 * Runs a UCI chess engine as a child process and talks to it over two nonblocking pipes, a line at
 * a time. startEngine spawns the program with a group guard, makes the pipes nonblocking, then
 * does the uci/uciok handshake, sets Threads and Hash and waits for readyok. searchPosition resets
 * the engine with ucinewgame and isready before each position, then gathers the scores of info
 * lines until a bestmove line comes. Every read and write waits against a deadline in slices of
 * POLL_SLICE so a stop signal is seen quickly, and every failed read or write goes through
 * failure, which stops the engine before building its message. UciEngine::unread carries a partial
 * line from one read to the next.
 */
#include "tools/engine/uci_engine.h"

#include "tools/process/child_process.h"
#include "tools/process/stop_signals.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tovarune::engine {

namespace {

using Clock = std::chrono::steady_clock;

// No engine line comes near this; past it the output is not UCI.
constexpr std::size_t LONGEST_LINE = 64 * 1024;
// Each poll waits at most this long, so a stop request and the deadline are checked again at least
// every 100 ms.
constexpr std::chrono::milliseconds POLL_SLICE{100};
// How long stopEngine waits for the engine to end, once after "quit" and once more after SIGTERM.
constexpr std::chrono::milliseconds STOP_WAIT{500};

// Result of one read or write; Line is also what sendLine returns on success.
enum class Read : std::uint8_t { Line, Ended, TimedOut, Stopped, TooLong };

// Rounds to the nearest tenth of a second and drops a zero tenth: 10000 ms gives 100 tenths, "10
// s"; 13250 ms gives (13250 + 50) / 100 = 133, "13.3 s".
std::string seconds(std::chrono::milliseconds limit)
{
    const long long tenths = (limit.count() + 50) / 100;
    return std::to_string(tenths / 10) + (tenths % 10 != 0 ? "." + std::to_string(tenths % 10) : "") + " s";
}

// The poll timeout: time left to the deadline, clamped to 0..POLL_SLICE; 2.5 s left gives 100, a
// passed deadline gives 0 so poll returns at once.
int millisecondsUntil(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::clamp(left, std::chrono::milliseconds(0), POLL_SLICE).count());
}

// Waits for the next whole line, a slice at a time so a stop signal is seen
// at once.
Read readLine(UciEngine& engine, Clock::time_point deadline, std::string& line)
{
    for (;;) {
        // A line already buffered is handed out before any new read, so one read that brought
        // several lines serves several calls.
        if (const std::size_t end = engine.unread.find('\n'); end != std::string::npos) {
            line = engine.unread.substr(0, end);
            // A trailing CR is dropped so engines that end lines with CRLF still match "uciok" and
            // "readyok".
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            engine.unread.erase(0, end + 1);
            return Read::Line;
        }
        // Checked only when no newline is buffered, so it limits an unfinished line, not a buffer
        // holding many whole ones.
        if (engine.unread.size() > LONGEST_LINE)
            return Read::TooLong;
        // A stop is checked before the deadline, so a stop signal wins as the reason when both
        // apply.
        if (stopRequested())
            return Read::Stopped;
        if (Clock::now() >= deadline)
            return Read::TimedOut;
        pollfd watched{engine.fromEngine, POLLIN, 0};
        const int ready = ::poll(&watched, 1, millisecondsUntil(deadline));
        // An interrupted poll just loops; any other poll error is taken as the engine's end.
        if (ready < 0 && errno != EINTR)
            return Read::Ended;
        // A slice with nothing to read, or an interrupted poll, goes back to the stop and deadline
        // checks.
        if (ready <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = ::read(engine.fromEngine, buffer, sizeof buffer);
        // A read of 0 is end of file, the engine closed its output; EAGAIN after a wake with
        // nothing to read just loops.
        if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN))
            return Read::Ended;
        if (got > 0)
            engine.unread.append(buffer, static_cast<std::size_t>(got));
    }
}

// A write to an engine that has gone fails with EPIPE instead of raising
// SIGPIPE, which would end this process.
ssize_t writeWithoutSigpipe(int fd, const char* data, std::size_t size)
{
    // SIGPIPE is blocked for this thread only, so a write to a closed pipe leaves the signal
    // pending and returns EPIPE.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t before;
    ::pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    const ssize_t written = ::write(fd, data, size);
    const int error = errno;
    // The pending SIGPIPE is taken with a zero timeout so that restoring the mask does not deliver
    // it; an interrupted wait is retried.
    if (written < 0 && error == EPIPE) {
        const timespec now{0, 0};
        while (::sigtimedwait(&pipeSignal, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    // errno is saved right after the write and restored here, since sigtimedwait can change it
    // before the caller looks.
    errno = error;
    return written;
}

// Read::Line once the whole line is written.
Read sendLine(UciEngine& engine, const std::string& command, Clock::time_point deadline)
{
    // The newline is added here; callers pass commands without it.
    const std::string text = command + "\n";
    std::size_t sent = 0;
    // A nonblocking pipe may take only part of the text, so the rest is written as room appears.
    while (sent < text.size()) {
        if (stopRequested())
            return Read::Stopped;
        if (Clock::now() >= deadline)
            return Read::TimedOut;
        pollfd watched{engine.toEngine, POLLOUT, 0};
        // A slice with no room, or a failed poll, loops back to the stop and deadline checks.
        if (::poll(&watched, 1, millisecondsUntil(deadline)) <= 0)
            continue;
        const ssize_t written = writeWithoutSigpipe(engine.toEngine, text.data() + sent, text.size() - sent);
        // EINTR and EAGAIN retry; any other error, such as EPIPE from an engine that has gone,
        // ends the send.
        if (written < 0 && errno != EINTR && errno != EAGAIN)
            return Read::Ended;
        if (written > 0)
            sent += static_cast<std::size_t>(written);
    }
    return Read::Line;
}

// Why the engine stopped answering, with it stopped.
std::string failure(UciEngine& engine, Read read, std::chrono::milliseconds waited, const std::string& during)
{
    const std::string name = engine.name;
    // The engine is stopped first, so every failure leaves it stopped, and its wait status is used
    // below for Ended.
    const int status = stopEngine(engine);
    switch (read) {
    case Read::Stopped:
        return std::string("stopped by ") + stopSignalName(stopSignal());
    case Read::TimedOut:
        return name + " gave no answer " + during + " within " + seconds(waited);
    case Read::TooLong:
        return name + " wrote a line of over 64 kB " + during;
    // The callers pass only results other than Line; Ended falls through to tell how the process
    // ended.
    case Read::Line:
    case Read::Ended:
        break;
    }
    // A status of -1, no process to reap, adds nothing; an engine that exited with 1 gives "...
    // ended after \"uci\" (exit status 1)".
    std::string how;
    if (status >= 0 && WIFSIGNALED(status))
        how = " (signal " + std::to_string(WTERMSIG(status)) + ")";
    else if (status >= 0 && WIFEXITED(status))
        how = " (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
    return name + " ended " + during + how;
}

// Reads until a line that `done` accepts, passing every line to it.
template <typename Accept>
std::string awaitLine(UciEngine& engine, std::chrono::milliseconds limit, const std::string& during, Accept done)
{
    // One deadline covers the whole wait, so an engine that keeps writing other lines cannot
    // stretch it.
    const Clock::time_point deadline = Clock::now() + limit;
    std::string line;
    for (;;) {
        const Read read = readLine(engine, deadline, line);
        if (read != Read::Line)
            return failure(engine, read, limit, during);
        // `done` sees every line, the last included, so a caller can gather data from the lines as
        // well as test for the end.
        if (done(line))
            return {};
    }
}

// Writes one command with the engine's patience as the deadline; an empty string on success.
std::string send(UciEngine& engine, const std::string& command, const std::string& during)
{
    const Read sent = sendLine(engine, command, Clock::now() + engine.settings.patience);
    return sent == Read::Line ? std::string() : failure(engine, sent, engine.settings.patience, during);
}

std::string handshake(UciEngine& engine)
{
    // Set when the program writes back "uci", as a program that copies its input to its output
    // would.
    bool echoed = false;
    std::string error = send(engine, "uci", "before \"uci\"");
    if (error.empty())
        error = awaitLine(engine, engine.settings.patience, "after \"uci\"", [&](const std::string& line) {
            echoed = line == "uci";
            // Lines before uciok, such as id and option lines, are skipped; an echoed "uci" also
            // ends the wait.
            return echoed || line == "uciok";
        });
    // After an echo awaitLine returned success with the program still running, so it is stopped
    // here.
    if (error.empty() && echoed) {
        stopEngine(engine);
        error = engine.name + " repeats what it is sent";
    }
    // Every failure but a stop signal gets the suffix, e.g. "x gave no answer after \"uci\" within
    // 10 s; it is not a UCI engine".
    return error.empty() || stopRequested() ? error : error + "; it is not a UCI engine";
}

// Whether the engine has ended within `limit`, left unreaped so that its
// process group stays its own until the group is killed.
bool endsWithin(int pid, std::chrono::milliseconds limit)
{
    // Polls every 5 ms; an error other than EINTR, such as no such child, counts as ended, and
    // si_pid stays 0 while the child runs.
    const Clock::time_point deadline = Clock::now() + limit;
    for (;;) {
        siginfo_t info{};
        const int checked = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
        if ((checked == 0 && info.si_pid == pid) || (checked < 0 && errno != EINTR))
            return true;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Sets the descriptor to -1, so a second stopEngine does not close a number that may meanwhile
// belong to something else.
void closeOnce(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

}  // namespace

// A search by nodes is given the time the slowest engine would take at this
// rate, beyond the patience every answer has; 60000 nodes wait 13 s.
constexpr long long SLOWEST_NODES_PER_MS = 20;

// Depth wins over nodes and nodes over time; a default Effort gives "movetime 0".
std::string effortText(const Effort& effort)
{
    if (effort.depth > 0)
        return "depth " + std::to_string(effort.depth);
    if (effort.nodes > 0)
        return "nodes " + std::to_string(effort.nodes);
    return "movetime " + std::to_string(effort.moveTimeMs);
}

std::string startEngine(const EngineSettings& settings, UciEngine& engine)
{
    // Starts from a blank UciEngine, so stopEngine on an error below touches only what this call
    // made.
    engine = UciEngine{};
    engine.settings = settings;
    const std::size_t slash = settings.program.rfind('/');
    // The part after the last slash: "/usr/bin/stockfish" gives "stockfish".
    engine.name = slash == std::string::npos ? settings.program : settings.program.substr(slash + 1);
    // input carries our writes to the engine's standard input, output its standard output back;
    // O_CLOEXEC keeps these ends out of other programs started by this process.
    int input[2];
    int output[2];
    if (::pipe2(input, O_CLOEXEC) != 0)
        return "cannot start " + engine.name + ": " + std::strerror(errno);
    if (::pipe2(output, O_CLOEXEC) != 0) {
        const int error = errno;
        ::close(input[0]);
        ::close(input[1]);
        return "cannot start " + engine.name + ": " + std::strerror(error);
    }
    // The engine's standard error goes to /dev/null; if the open fails, quiet stays -1, is handed
    // on as it is and is not closed.
    const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ChildStart start;
    start.arguments = {settings.program};
    start.input = input[0];
    start.output = output[1];
    start.errors = quiet;
    start.endWithParent = true;
    start.parentDeathSignal = SIGKILL;
    int pid = -1;
    const std::string error = spawnChild(start, pid);
    ::close(input[0]);
    ::close(output[1]);
    if (quiet >= 0)
        ::close(quiet);
    // Our ends are stored before the spawn result is checked, so stopEngine closes them on failure
    // too.
    engine.toEngine = input[1];
    engine.fromEngine = output[0];
    // The pid is kept only on success, so stopEngine never signals a process that was not started.
    engine.pid = error.empty() ? pid : -1;
    if (!error.empty()) {
        stopEngine(engine);
        return error;
    }
    engine.guard = startGroupGuard(engine.pid);
    if (engine.guard < 0) {
        // errno is read for the message before stopEngine can change it.
        const std::string why = std::strerror(errno);
        stopEngine(engine);
        return "cannot start " + engine.name + ": " + why;
    }
    ::fcntl(engine.toEngine, F_SETFL, ::fcntl(engine.toEngine, F_GETFL) | O_NONBLOCK);
    ::fcntl(engine.fromEngine, F_SETFL, ::fcntl(engine.fromEngine, F_GETFL) | O_NONBLOCK);
    // A failed handshake has already stopped the engine through failure or stopEngine.
    if (std::string failed = handshake(engine); !failed.empty())
        return failed;
    // These commands are sent without waiting for answers; the readyok awaited below confirms the
    // engine has taken them all.
    for (const std::string& command :
         {"setoption name Threads value " + std::to_string(settings.threads),
          "setoption name Hash value " + std::to_string(settings.hashMegabytes), std::string("ucinewgame"),
          std::string("isready")})
        if (std::string failed = send(engine, command, "while being set up"); !failed.empty())
            return failed;
    return awaitLine(engine, settings.patience, "after \"isready\"", [](const std::string& line) {
        return line == "readyok";
    });
}

std::string searchPosition(UciEngine& engine, const std::string& fen, const Effort& effort, SearchResult& result)
{
    // Cleared first, so an error leaves no score or move from an earlier search.
    result = SearchResult{};
    for (const std::string& command : {std::string("ucinewgame"), std::string("isready")})
        if (std::string error = send(engine, command, "during the analysis"); !error.empty())
            return error;
    // Waiting for readyok ensures the reset has finished before the position and go are sent.
    if (std::string error = awaitLine(engine, engine.settings.patience, "after \"isready\"",
                                      [](const std::string& line) { return line == "readyok"; });
        !error.empty())
        return error;
    for (const std::string& command : {"position fen " + fen, "go " + effortText(effort)})
        if (std::string error = send(engine, command, "during the analysis"); !error.empty())
            return error;
    // With the default settings: depth waits 120 s; 300000 nodes wait 300000 / 20 = 15000 ms plus
    // 10 s of patience, 25 s, capped at 120 s; "movetime 200" waits 10.2 s.
    const std::chrono::milliseconds limit =
        effort.depth > 0 ? engine.settings.depthSearchLimit
        : effort.nodes > 0
            ? std::min(engine.settings.depthSearchLimit,
                       std::chrono::milliseconds(effort.nodes / SLOWEST_NODES_PER_MS) + engine.settings.patience)
            : std::chrono::milliseconds(effort.moveTimeMs) + engine.settings.patience;
    // The last bound score is kept apart and used only when no settled score came.
    std::optional<UciScore> bound;
    std::optional<std::string> best;
    std::string error = awaitLine(engine, limit, "during the analysis", [&](const std::string& line) {
        if (const std::optional<UciScore> score = scoreOfInfo(line))
            (score->bound ? bound : result.score) = score;
        // Reassigned on every line; only a bestmove line gives a value, which ends the wait, so
        // best is set when no error came.
        best = moveOfBestMove(line);
        return best.has_value();
    });
    if (!error.empty())
        return error;
    if (!result.score)
        result.score = bound;
    // Empty when the engine had no move, as for a position with none legal.
    result.bestMove = *best;
    return {};
}

int stopEngine(UciEngine& engine)
{
    // -1 is returned when there was no engine process to reap.
    int status = -1;
    if (engine.pid > 0) {
        // Written at once, never waited for: a stopped tool still asks first.
        writeWithoutSigpipe(engine.toEngine, "quit\n", 5);
        // A stopped engine is left unreaped by endsWithin, so its pid still names its process
        // group when killed below.
        if (!endsWithin(engine.pid, STOP_WAIT)) {
            ::kill(-engine.pid, SIGTERM);
            ::kill(engine.pid, SIGTERM);
            endsWithin(engine.pid, STOP_WAIT);
        }
        // Whatever is left of its process group (a script's own children) ends with it.
        ::kill(-engine.pid, SIGKILL);
        ::kill(engine.pid, SIGKILL);
        // Reaps the engine here, giving the status failure reports.
        status = waitForChild(engine.pid);
    }
    // The guard is in the group, killed with it.
    if (engine.guard > 0) {
        ::kill(engine.guard, SIGKILL);
        // The guard is reaped too, so it leaves no zombie.
        waitForChild(engine.guard);
    }
    // Reset so a second call signals nothing and returns -1.
    engine.pid = -1;
    engine.guard = -1;
    closeOnce(engine.toEngine);
    closeOnce(engine.fromEngine);
    return status;
}

}  // namespace tovarune::engine
