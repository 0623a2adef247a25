#pragma once

#include "tools/engine/uci_lines.h"

#include <chrono>
#include <string>

namespace tovarune::engine {

struct EngineSettings {
    std::string program;  // the engine's file
    // One thread: a search of so many nodes then gives the same answer on
    // every run; the cores are used by one engine each.
    int threads = 1;
    int hashMegabytes = 64;
    // The longest wait for any answer: the start-up handshake, readiness,
    // and a timed search beyond its own time.
    std::chrono::milliseconds patience{10000};
    // The longest wait for a search to a depth, which has no time of its
    // own; a search by nodes waits at most this too.
    std::chrono::milliseconds depthSearchLimit{120000};
};

// How hard each position is searched: so many nodes, to a depth, or for a
// fixed time (which no second run repeats exactly).
struct Effort {
    int moveTimeMs = 0;  // used when depth and nodes are 0
    int depth = 0;
    long long nodes = 0;  // used when depth is 0
};

// "nodes 300000", "depth 18", "movetime 200": the go command's arguments,
// also naming the effort in the cache.
std::string effortText(const Effort& effort);

// A running engine and our ends of its standard input and output.
struct UciEngine {
    int pid = -1;
    int guard = -1;  // ends the engine's process group should this process die
    int toEngine = -1;
    int fromEngine = -1;
    std::string unread;  // received, not yet a whole line
    std::string name;    // the program's file name, for messages
    EngineSettings settings;
};

// What a search gave.
struct SearchResult {
    std::optional<UciScore> score;  // the last settled score, else the last bound
    std::string bestMove;           // "e2e4"; empty when the engine had none
};

// Starts the engine, in a process group of its own that is killed whole if
// this process dies, however it dies (an engine may ignore SIGTERM and fork
// helpers of its own), then agrees on UCI, sets its threads and hash and waits
// until it is ready. An error message, empty on success; on an error the
// engine is already stopped.
std::string startEngine(const EngineSettings& settings, UciEngine& engine);

// Searches the position given as FEN with a fresh hash, so its answer does
// not hang on what was searched before. An error message, empty on success;
// a stop signal ends it with an error too. The engine is stopped on any error.
std::string searchPosition(UciEngine& engine, const std::string& fen, const Effort& effort, SearchResult& result);

// Asks the engine to quit, then ends it (SIGTERM, then SIGKILL, to its
// whole process group) if it has not within half a second each, and reaps
// it. Its wait status, or -1 when there was none to stop.
int stopEngine(UciEngine& engine);

}  // namespace tovarune::engine
