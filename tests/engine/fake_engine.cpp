/*
 * Builds a UCI engine as a /bin/sh script for tests. writeFakeEngine writes a program that appends
 * its pid to a log at each start and keeps the FEN from the latest "position fen" line. On "go" it
 * replies with the score and move fixed for that position, and a FakeBehaviour swaps in one of
 * several failure modes. startsOf reads the log back so a test can count engine starts.
 * childrenOfThisProcess scans /proc so a test can check that no engine process outlives the
 * analysis.
 */
#include "tests/engine/fake_engine.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// "placement side": what a position line is matched on.
std::string matchedPart(const std::string& fen)
{
    // For "rnbqkbnr/... w KQkq - 0 1" this keeps "rnbqkbnr/... w". The cut at the second space
    // stops castling, en passant and move counters from affecting the match.
    const std::size_t first = fen.find(' ');
    return fen.substr(0, fen.find(' ', first + 1));
}

std::string goAnswers(const std::vector<FakeAnswer>& answers)
{
    // Emits the arms of a shell case on the stored position. Each pattern is the matched part, a
    // space and '*', so any FEN with that placement and side to move matches. A match prints a
    // depth 1 line scored cp 1, then the depth 9 line with the given score, then bestmove, so a
    // reader that kept the first info line would report cp 1. Any other position gets "bestmove
    // 0000".
    std::string text = "    case \"$position\" in\n";
    for (const FakeAnswer& answer : answers)
        text += "      \"" + matchedPart(answer.fen) + " \"*) echo \"info depth 1 score cp 1 pv " + answer.bestMove +
                "\"; echo \"info depth 9 seldepth 12 multipv 1 score " + answer.score + " nodes 10 pv " +
                answer.bestMove + "\"; echo \"bestmove " + answer.bestMove + "\";;\n";
    return text + "      *) echo \"bestmove 0000\";;\n    esac;;\n";
}

}  // namespace

FakeEngine writeFakeEngine(const std::string& folder, const std::vector<FakeAnswer>& answers,
                           FakeBehaviour behaviour)
{
    FakeEngine engine{folder + "/fake-engine", folder + "/fake-engine.log"};
    // The pid is logged before any behaviour applies, so even a Vanishes engine leaves a start in
    // the log. Appending with >> keeps one line per start.
    std::string script = "#!/bin/sh\necho \"$$\" >> '" + engine.log + "'\n";
    if (behaviour == FakeBehaviour::Vanishes)
        script += "exit 0\n";
    // Ignoring TERM and having no quit arm, this engine ends only on a signal it cannot ignore or
    // when its input closes and the read loop stops.
    if (behaviour == FakeBehaviour::HangsOnGo)
        script += "trap '' TERM\n";
    script += "position=\nwhile IFS= read -r line; do\n  case \"$line\" in\n";
    // A Silent engine keeps the read loop with an empty case: it consumes every line and writes
    // nothing until its input ends.
    if (behaviour != FakeBehaviour::Silent) {
        script += "  uci) echo 'id name Fake'; echo uciok;";
        // The string before already ends with ';', so one more ';' closes the arm with ';;'.
        // DiesAfterUci instead closes it after an exit.
        script += behaviour == FakeBehaviour::DiesAfterUci ? " exit 0;;\n" : ";\n";
        script += "  isready) echo readyok;;\n";
        // Only "position fen" lines are stored; the stripped FEN is what the go arm matches
        // against.
        script += "  'position fen '*) position=\"${line#position fen }\";;\n";
        script += behaviour == FakeBehaviour::HangsOnGo ? "  go*) ;;\n" : "  go*)\n" + goAnswers(answers);
        if (behaviour != FakeBehaviour::HangsOnGo)
            script += "  quit) exit 0;;\n";
    }
    script += "  esac\ndone\n";
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before chmod makes it executable.
    std::ofstream(engine.program) << script;
    ::chmod(engine.program.c_str(), 0755);
    return engine;
}

std::vector<int> startsOf(const FakeEngine& engine)
{
    std::ifstream log(engine.log);
    std::vector<int> starts;
    // Each log line is one pid, so the vector's size is the number of starts; a log that was never
    // written yields none.
    for (std::string line; std::getline(log, line);)
        starts.push_back(std::stoi(line));
    return starts;
}

std::vector<int> childrenOfThisProcess()
{
    std::vector<int> children;
    const std::string self = std::to_string(::getpid());
    // Entries of /proc that are not processes either fail the getline below or have another
    // parent. Only children's names are therefore converted to numbers.
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        if (!std::getline(stat, text))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces and parentheses.
        std::istringstream rest(text.substr(text.rfind(')') + 1));
        std::string state;
        std::string parent;
        // After the closing parenthesis come the state and then the parent's pid.
        rest >> state >> parent;
        if (parent == self)
            children.push_back(std::stoi(entry.path().filename().string()));
    }
    return children;
}
