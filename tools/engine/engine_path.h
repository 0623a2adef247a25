#pragma once

#include <string>

namespace tovarune::engine {

struct EnginePath {
    std::string path;   // the file to run; empty when none was found
    std::string error;  // why not
};

// The engine to run: a name with a '/' is taken as it is, a bare name is
// looked for on PATH and then in /usr/games, where Debian puts Stockfish.
EnginePath findEngine(const std::string& name);

}  // namespace tovarune::engine
