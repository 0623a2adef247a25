/*
 * Tests openGame, which takes a GameRequest and returns an OpenedGame. The result holds either a
 * game, or a nonzero status with the GameOpenStep that refused (Input, Player or Analysis) and an
 * error. Each case fills a fresh request, so fields left unset keep their defaults. A second test
 * shows that an analysis marked optional lets the game open without it when the engine cannot run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "tests/support/child_process.h"
#include "tools/game/open_game.h"

// The game the recorder and the player open: which step refuses what, with
// which status, and the side a named player had.
TEST(OpenGameTest, EachStepRefusesWithItsStatus)
{
    const std::string folder = makeTemporaryFolder("open-game");
    // The PGN names two players. The script plays the same moves but names none, so a --for name
    // or an analysis must be refused for it.
    std::ofstream(folder + "/game.pgn") << "[White \"Paul Morphy\"]\n[Black \"Isouard\"]\n\n1. e4 e5 *\n";
    std::ofstream(folder + "/moves.txt") << "e2 e4\ne7 e5\n";
    struct Case {
        std::string name;
        std::string input;
        std::string forPlayer;
        bool analyse;
        std::string readAgainBecause;
        int status;
        GameOpenStep failedAt;
        std::string error;  // how it begins
        std::optional<bool> playerIsWhite;
    };
    // Status 1 is used where a file or the engine could not be used, and 2 for requests that are
    // refused. A player name matches regardless of case. With readAgainBecause set, a regular file
    // passes but /dev/null is refused.
    const Case cases[] = {
        {"a PGN game", "game.pgn", "", false, "", 0, GameOpenStep::Input, "", std::nullopt},
        {"White named", "game.pgn", "morphy", false, "", 0, GameOpenStep::Input, "", true},
        {"Black named", "game.pgn", "Isouard", false, "", 0, GameOpenStep::Input, "", false},
        {"a file read again", "game.pgn", "", false, "--jobs reads it", 0, GameOpenStep::Input, "", std::nullopt},
        {"no such file", "none.pgn", "", false, "", 1, GameOpenStep::Input, "cannot read " + folder + "/none.pgn",
         std::nullopt},
        {"a device read again", "/dev/null", "", false, "--jobs reads it", 2, GameOpenStep::Input,
         "--jobs reads it: give it as a file, not /dev/null, which can be read only once", std::nullopt},
        {"no such player", "game.pgn", "Carlsen", false, "", 2, GameOpenStep::Player, "--for 'Carlsen'", std::nullopt},
        {"a script names no players", "moves.txt", "Paul", false, "", 2, GameOpenStep::Player, "--for 'Paul'",
         std::nullopt},
        {"a script analysed", "moves.txt", "", true, "", 2, GameOpenStep::Analysis, "--analyse needs a PGN game",
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRequest request;
        request.dataFolder = folder;
        // A path starting with "/" is used as it stands, and any other is joined to the temporary
        // folder.
        request.input = c.input[0] == '/' ? c.input : folder + "/" + c.input;
        request.forPlayer = c.forPlayer;
        request.analysis.analyse = c.analyse;
        request.readAgainBecause = c.readAgainBecause;
        request.program = "test";
        const OpenedGame opened = openGame(request);
        EXPECT_EQ(opened.game.has_value(), c.status == 0);
        EXPECT_EQ(opened.status, c.status);
        EXPECT_EQ(opened.error.substr(0, c.error.size()), c.error);
        // inputPath echoes the request's input in every case, failures included.
        EXPECT_EQ(opened.inputPath, request.input);
        EXPECT_EQ(opened.playerIsWhite, c.playerIsWhite);
        if (c.status != 0) {
            // failedAt is checked only on refusal, and the table's value for successful cases is
            // not compared.
            EXPECT_EQ(opened.failedAt, c.failedAt);
        }
    }
}

// --analyse=optional goes on without the analysis when the engine fails.
TEST(OpenGameTest, AnOptionalAnalysisThatFailsLeavesTheGameOpen)
{
    const std::string folder = makeTemporaryFolder("open-game");
    std::ofstream(folder + "/game.pgn") << "1. e4 e5 *\n";
    GameRequest request;
    request.input = folder + "/game.pgn";
    request.analysis.analyse = true;
    // No engine exists at this path, so a required analysis fails with status 1.
    request.analysis.engine = folder + "/no-engine";
    request.program = "test";
    const OpenedGame refused = openGame(request);
    EXPECT_FALSE(refused.game);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.failedAt, GameOpenStep::Analysis);
    // The same request is reopened with the analysis optional: the game opens, with no analysis
    // and status 0.
    request.analysis.optional = true;
    const OpenedGame opened = openGame(request);
    ASSERT_TRUE(opened.game) << opened.error;
    EXPECT_FALSE(opened.analysis);
    EXPECT_EQ(opened.status, 0);
}
