#pragma once

#include <string>
#include <vector>

// A UCI engine written as a shell script for a test: it answers each
// position with the score and move the test gave for it, and notes each of
// its starts in a log file.
struct FakeAnswer {
    std::string fen;       // the position; only its placement and side to move are matched
    std::string score;     // as UCI writes it, the side to move's: "cp 30", "mate -2"
    std::string bestMove;  // "e2e4"
};

enum class FakeBehaviour {
    Answers,       // as a UCI engine does
    HangsOnGo,     // never answers "go", ignores "quit" and SIGTERM
    DiesAfterUci,  // exits after its "uciok"
    Silent,        // reads everything, answers nothing
    Vanishes,      // exits at once without a word
};

struct FakeEngine {
    std::string program;
    std::string log;  // one line a start: its process id
};

FakeEngine writeFakeEngine(const std::string& folder, const std::vector<FakeAnswer>& answers,
                           FakeBehaviour behaviour = FakeBehaviour::Answers);

// The process id of each start of the fake engine.
std::vector<int> startsOf(const FakeEngine& engine);

// The processes this one started that are still there (zombies included).
std::vector<int> childrenOfThisProcess();
