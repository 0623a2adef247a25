#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include "tests/support/child_process.h"
#include "tools/play/move_list.h"

namespace {

const std::string stage = TOVARUNE_BINARY_DIR "/stage";
const std::string player = TOVARUNE_BINARY_DIR "/tovarune-play";
const std::string samplePgn = TOVARUNE_SOURCE_DIR "/data/sample.pgn";

using State = std::map<std::string, std::string>;

State readState(const std::string& path)
{
    State state;
    const std::string text = readText(path);
    // The status is quoted, the other fields are single words.
    std::string rest = text;
    if (const std::size_t open = text.find("status=\""); open != std::string::npos) {
        const std::size_t close = text.find('"', open + 8);
        state["status"] = text.substr(open + 8, close - open - 8);
        rest = text.substr(0, open) + (close == std::string::npos ? "" : text.substr(close + 1));
    }
    std::istringstream line(rest);
    std::string field;
    while (line >> field)
        if (const std::size_t equals = field.find('='); equals != std::string::npos)
            state[field.substr(0, equals)] = field.substr(equals + 1);
    return state;
}

// What stands on a square ("e4"): 'w', 'b' or '.'.
char square(const State& state, const std::string& name)
{
    const auto board = state.find("board");
    if (board == state.end() || board->second.size() != 64)
        return '?';
    return board->second[static_cast<std::size_t>((8 - (name[1] - '0')) * 8 + (name[0] - 'a'))];
}

long long number(const State& state, const std::string& name)
{
    const auto found = state.find(name);
    return found == state.end() ? -1 : std::stoll(found->second);
}

// The player under test, its window and the state it writes after each frame.
struct RunningPlayer {
    ChildProcess child;
    std::string window;
    std::string stateFile;

    explicit RunningPlayer(const std::vector<std::string>& arguments)
    {
        stateFile = makeTemporaryFolder("play") + "/state";
        std::vector<std::string> argv = {player};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        child = startProcess(argv, stage, {"TOVARUNE_PLAY_STATE=" + stateFile});
        if (stillRunning(child)) {
            const std::string found =
                commandOutput("timeout 30 xdotool search --sync --onlyvisible --name '^Tovarune' 2>/dev/null");
            window = found.substr(0, found.find('\n'));
        }
    }
    ~RunningPlayer()
    {
        if (stillRunning(child)) {
            key("Escape");
            waitForExit(child, 10);
        }
    }

    void key(const std::string& name) const
    {
        commandOutput("xdotool key --window " + window + " " + name + " 2>/dev/null");
    }

    // Polls the state until it satisfies the condition; the last one read.
    State waitFor(const std::function<bool(const State&)>& condition) const
    {
        State state;
        for (int i = 0; i < 400; ++i) {
            state = readState(stateFile);
            if (condition(state))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return state;
    }

    // Paused, with the frame drawn after the pause.
    State pause() const
    {
        key("space");
        return waitFor([](const State& s) { return s.count("paused") && s.at("paused") == "1"; });
    }

    // Presses a key and waits for the frame drawn after it.
    // Runs xdotool mouse commands on the window; the state of the frame they
    // caused.
    // One gesture can draw several frames (each motion, the button's release),
    // reaching the player one by one on a busy machine: the state once no
    // frame has followed for a while, so the next gesture starts from rest.
    State mouse(const std::string& commands) const
    {
        const long long frames = number(readState(stateFile), "frames");
        commandOutput("xdotool " + commands + " 2>/dev/null");
        State state = waitFor([&](const State& s) { return number(s, "frames") > frames; });
        for (int quiet = 0, i = 0; quiet < 12 && i < 400; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            const State next = readState(stateFile);
            quiet = number(next, "frames") == number(state, "frames") ? quiet + 1 : 0;
            state = next;
        }
        return state;
    }

    State press(const std::string& name) const
    {
        const long long keys = number(readState(stateFile), "keys");
        key(name);
        return waitFor([&](const State& s) { return number(s, "keys") > keys; });
    }

    // Presses a key and waits for the move it plays, if any, to come to rest.
    State settle(const std::string& name) const
    {
        const long long keys = number(readState(stateFile), "keys");
        key(name);
        return waitFor([&](const State& s) { return number(s, "keys") > keys && s.count("step") && s.at("step") == "0"; });
    }
};

}  // namespace

TEST(PlayerGLTest, OpensTheGamesWindowAndItsMoveKeysStepAsChessBoardsDo)
{
    RunningPlayer p({samplePgn});
    ASSERT_FALSE(p.window.empty()) << readText(p.child.stderrPath);
    p.waitFor([](const State& s) { return number(s, "frames") > 0; });
    EXPECT_EQ(commandOutput("xdotool getwindowname " + p.window),
              "Tovarune \u2014 Paul Morphy \u2013 Duke Karl of Brunswick and Count Isouard, Paris\n");
    const std::string geometry = commandOutput("xwininfo -id " + p.window);
    EXPECT_NE(geometry.find("Width: 1024"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Height: 768"), std::string::npos) << geometry;
    EXPECT_EQ(readText(p.child.stdoutPath), "");  // the viewer's start-up chatter is held back

    State s = p.pause();
    ASSERT_EQ(s["paused"], "1");
    EXPECT_EQ(s["camera"], "white") << "a PGN game is seen from White's side";
    const long long end = number(s, "end");
    EXPECT_EQ(s["moves"], "33");
    EXPECT_GT(end, 60 * 60);

    struct Step {
        const char* key;
        long long shown;  // moves played in the position it stops on
    };
    const Step steps[] = {{"Home", 0}, {"Right", 1}, {"Right", 2}, {"Left", 1}, {"Left", 0},
                          {"End", 33}, {"Left", 32}, {"Home", 0}};
    long long afterFirstTick = -1;
    for (const Step& step : steps) {
        s = p.settle(step.key);
        EXPECT_EQ(number(s, "shown"), step.shown) << step.key;
        EXPECT_EQ(number(s, "move"), step.shown) << step.key;
        EXPECT_EQ(s["paused"], "1") << step.key;
        if (std::string(step.key) == "End") {
            EXPECT_EQ(number(s, "tick"), end);
        }
        if (step.shown == 0) {
            EXPECT_EQ(number(s, "tick"), 0) << step.key;
            EXPECT_EQ(square(s, "e2"), 'w') << step.key;
            EXPECT_EQ(square(s, "e4"), '.') << step.key;
        }
        if (step.shown == 1) {
            // The position after 1. e4, the same whichever way it was reached.
            EXPECT_EQ(square(s, "e4"), 'w') << step.key;
            EXPECT_EQ(square(s, "e2"), '.') << step.key;
            EXPECT_EQ(square(s, "e7"), 'b') << step.key;
            if (afterFirstTick < 0)
                afterFirstTick = number(s, "tick");
            EXPECT_EQ(number(s, "tick"), afterFirstTick) << step.key;
        }
        if (step.shown == 2) {
            EXPECT_EQ(square(s, "e5"), 'b');
            EXPECT_EQ(square(s, "e7"), '.');
        }
    }
    EXPECT_GT(afterFirstTick, 0);
    p.key("Escape");
    EXPECT_EQ(waitForExit(p.child, 20), 0);
}

// With four seconds a move, a second Right comes while the first move is
// still under way: that move is finished at once and the next one played.
TEST(PlayerGLTest, RightDuringAMoveFinishesItAndPlaysTheNext)
{
    RunningPlayer p({samplePgn, "--move-time", "4", "--pause", "0"});
    ASSERT_FALSE(p.window.empty()) << readText(p.child.stderrPath);
    p.pause();
    p.settle("Home");
    const State first = p.press("Right");
    EXPECT_EQ(first.at("step"), "1");
    EXPECT_EQ(number(first, "shown"), 0);
    const State second = p.press("Right");
    EXPECT_EQ(second.at("step"), "1") << "the second move is under way";
    EXPECT_EQ(number(second, "shown"), 1);
    EXPECT_EQ(number(second, "move"), 2);
    EXPECT_EQ(square(second, "e4"), 'w');
    EXPECT_EQ(square(second, "e2"), '.');
    const State rest = p.waitFor([](const State& s) { return s.count("step") && s.at("step") == "0"; });
    EXPECT_EQ(number(rest, "shown"), 2);
    EXPECT_EQ(rest.at("paused"), "1");
    EXPECT_EQ(square(rest, "e5"), 'b');
}

// The list's entry for 2... d6 clicked, then move numbers typed.
TEST(PlayerGLTest, AClickOnTheListOrAMoveNumberGoesToThePositionAfterThatMove)
{
    RunningPlayer p({samplePgn});
    ASSERT_FALSE(p.window.empty()) << readText(p.child.stderrPath);
    p.pause();
    p.settle("Home");
    const PlayerPanelLayout layout = playerPanelLayout(1024, 768, true);
    const int x = layout.rect.x + layout.padding + layout.numberWidth + layout.columnWidth + layout.textSize;
    const int y = layout.rect.y + layout.padding + static_cast<int>(PANEL_STATUS_ROWS + 1) * layout.pitch +
                  layout.pitch / 2;
    const std::string w = " --window " + p.window;
    const State clicked =
        p.mouse("mousemove" + w + " " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    EXPECT_EQ(number(clicked, "shown"), 4);
    EXPECT_EQ(clicked.at("paused"), "1");
    EXPECT_EQ(square(clicked, "d6"), 'b');
    EXPECT_EQ(square(clicked, "f3"), 'w');

    p.press("7");
    const State jumped = p.settle("Return");
    EXPECT_EQ(number(jumped, "shown"), 13) << "after 7. Qb3, White's move 7";
    EXPECT_NE(jumped.at("frame"), clicked.at("frame"));

    p.press("9");
    p.press("0");
    const State missing = p.settle("Return");
    EXPECT_EQ(number(missing, "shown"), 13);
    EXPECT_NE(missing.at("status").find("no move 90: the game has 17 moves"), std::string::npos)
        << missing.at("status");
    EXPECT_NE(missing.at("frame"), jumped.at("frame")) << "the message is on screen";
    const State goesOn = p.settle("Right");
    EXPECT_EQ(number(goesOn, "shown"), 14);
    EXPECT_EQ(goesOn.at("status").find("no move"), std::string::npos);
}

TEST(PlayerGLTest, PausedItDrawsNothingNewAndPlayGoesOn)
{
    RunningPlayer p({samplePgn});
    ASSERT_FALSE(p.window.empty()) << readText(p.child.stderrPath);
    // Playing, so the window has had its first frames and events.
    ASSERT_GT(number(p.waitFor([](const State& s) { return number(s, "tick") > 30; }), "tick"), 30);
    const State paused = p.pause();
    ASSERT_EQ(paused.at("paused"), "1");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const State later = readState(p.stateFile);
    EXPECT_EQ(later, paused);  // same tick, same frame count, same picture

    p.key("space");
    const State playing =
        p.waitFor([&](const State& s) { return number(s, "tick") > number(paused, "tick") + 10; });
    EXPECT_GT(number(playing, "tick"), number(paused, "tick") + 10);
    EXPECT_EQ(playing.at("paused"), "0");
}

// --for opens the game from the named player's side; F still turns it.
TEST(PlayerGLTest, TheGameOpensFromThePlayerNamedWithFor)
{
    RunningPlayer p({samplePgn, "--for", "Isouard"});
    ASSERT_FALSE(p.window.empty()) << readText(p.child.stderrPath);
    const State first = p.pause();
    EXPECT_EQ(first.at("camera"), "black");
    EXPECT_EQ(p.press("f").at("camera"), "white");
}

TEST(PlayerGLTest, CameraKeysChangeTheViewAndTheOrbitComesBackTheSame)
{
    RunningPlayer p({samplePgn, "--camera", "orbit"});
    ASSERT_FALSE(p.window.empty()) << readText(p.child.stderrPath);
    p.pause();
    // The game plays until the pause lands, which on a busy machine can be
    // after its first move: from the start, Right always stops after 1. e4.
    p.settle("Home");
    const State orbit = p.settle("Right");
    ASSERT_EQ(number(orbit, "shown"), 1);
    ASSERT_EQ(orbit.at("camera"), "orbit");
    const State white = p.press("c");
    const State black = p.press("c");
    const State free = p.press("c");
    EXPECT_EQ(white.at("camera"), "white");
    EXPECT_EQ(black.at("camera"), "black");
    EXPECT_EQ(free.at("camera"), "free");
    EXPECT_NE(white.at("frame"), orbit.at("frame"));
    EXPECT_NE(black.at("frame"), white.at("frame"));
    EXPECT_NE(free.at("frame"), orbit.at("frame")) << "the free camera steps back to show the whole board";
    // A drag with the left button turns the free camera; the wheel zooms.
    const std::string w = " --window " + p.window;
    // The pointer is moved over the window and the buttons pressed as a
    // user would (XTEST); events sent to the window alone are ignored.
    const State dragged = p.mouse("mousemove" + w + " 500 400 mousedown 1 mousemove" + w + " 560 380 mousemove" +
                                  w + " 620 360 mouseup 1");
    EXPECT_NE(dragged.at("frame"), free.at("frame"));
    // The free camera starts at its nearest: the wheel turned down (X button
    // 5) moves it back.
    const State zoomed = p.mouse("mousemove" + w + " 500 400 click 5");
    EXPECT_NE(zoomed.at("frame"), dragged.at("frame"));
    EXPECT_EQ(zoomed.at("tick"), orbit.at("tick")) << "paused: the camera moves, the game does not";
    const State back = p.press("c");
    EXPECT_EQ(back.at("camera"), "orbit");
    EXPECT_EQ(back.at("frame"), orbit.at("frame"));
    EXPECT_EQ(back.at("tick"), orbit.at("tick"));

    const State flipped = p.press("f");
    EXPECT_NE(flipped.at("camera"), "orbit");
    EXPECT_EQ(p.press("f").at("camera"), flipped.at("camera") == "white" ? "black" : "white");
    EXPECT_EQ(p.press("f").at("frame"), flipped.at("frame"));

    const State listed = p.press("l");
    EXPECT_EQ(listed.at("list"), "0");
    EXPECT_NE(listed.at("frame"), flipped.at("frame"));
    EXPECT_EQ(p.press("l").at("frame"), flipped.at("frame"));

    // The status line shows the pace and whether the game plays.
    EXPECT_EQ(flipped.at("status"), "Paused \u00b7 0.5 s a move \u00b7 Black to move");
    const State faster = p.press("Up");
    EXPECT_EQ(faster.at("pace"), "0.25");
    EXPECT_EQ(faster.at("status"), "Paused \u00b7 0.25 s a move \u00b7 Black to move");
    EXPECT_NE(faster.at("frame"), flipped.at("frame"));
    EXPECT_EQ(p.press("minus").at("frame"), flipped.at("frame"));
    EXPECT_EQ(p.press("Down").at("pace"), "1");
    const State playing = p.press("space");
    EXPECT_EQ(playing.at("status").rfind("Playing \u00b7 1 s a move", 0), 0u) << playing.at("status");
}

TEST(PlayerGLTest, AMissingModelEndsWithTheLoadersMessageAndStatus1)
{
    namespace fs = std::filesystem;
    const std::string folder = makeTemporaryFolder("stage");
    for (const auto& entry : fs::recursive_directory_iterator(stage)) {
        const fs::path relative = fs::relative(entry.path(), stage);
        if (relative == "models/w_queen.3ds")
            continue;
        if (entry.is_directory())
            fs::create_directories(folder / relative);
        else
            fs::create_symlink(entry.path(), folder / relative);
    }
    ChildProcess child = startProcess({player, "--data", folder}, folder);
    EXPECT_EQ(waitForExit(child, 30), 1);
    const std::string err = readText(child.stderrPath);
    EXPECT_NE(err.find("Loading 3DS modelf models/w_queen.3ds failed."), std::string::npos) << err;
}

// A game's comments over the board: the introduction on the opening title,
// a move's comment at its rest, nothing at the rest of a move without one.
// The list is hidden so only the board area can differ.
TEST(PlayerGLTest, CommentsShowOverTheBoardAtTheirMovesRest)
{
    const std::string game = makeTemporaryFolder("play-comments") + "/game.pgn";
    std::ofstream(game) << "[White \"A\"]\n[Black \"B\"]\n\n{Both sides fight for the centre.}\n"
                           "1. e4 {Best by test} e5 2. Nf3 Nc6 *\n";
    // The frames at the start, after 1. e4 and after 1... e5, each at rest.
    const auto frames = [&](const std::vector<std::string>& arguments) {
        RunningPlayer p(arguments);
        EXPECT_FALSE(p.window.empty()) << readText(p.child.stderrPath);
        p.pause();
        p.settle("Home");
        EXPECT_EQ(p.press("l").at("list"), "0");
        std::vector<std::string> shown = {p.settle("Home").at("frame")};
        for (long long move = 1; move <= 2; ++move) {
            const State s = p.settle("Right");
            EXPECT_EQ(number(s, "shown"), move);
            shown.push_back(s.at("frame"));
        }
        return shown;
    };
    const std::vector<std::string> with = frames({game});
    const std::vector<std::string> without = frames({game, "--no-comments"});
    ASSERT_EQ(with.size(), 3u);
    ASSERT_EQ(without.size(), 3u);
    EXPECT_NE(with[0], without[0]) << "the introduction under the title";
    EXPECT_NE(with[1], without[1]) << "1. e4's comment";
    EXPECT_EQ(with[2], without[2]) << "1... e5 has none";
}
