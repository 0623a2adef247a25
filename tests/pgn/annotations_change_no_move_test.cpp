/*
 * Checks, for each PGN file in a list, that comments, commands, glyphs and variations never change
 * the moves a game converts to. Each file is read twice: once as written, and once after
 * pgn-extract has removed the annotations. Both texts go through readPgn, convertGame and
 * formatScript in scriptsOf. The two resulting script lists must then match game by game. A game
 * that fails to convert still takes its slot as a "refused:" entry, so the lists stay aligned and
 * the comparison runs in full.
 */
#include "chess/game_conversion.h"
#include "chess/move_script.h"
#include "chess/pgn_reader.h"
#include "tests/pgn/pgn_extract.h"
#include "tests/support/child_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace tovarune;

namespace {

// Binary mode passes the bytes on unchanged, so carriage returns and any other bytes reach the
// parser exactly as they are in the file.
std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Gives one entry per game, in file order: either the formatted move script or "refused: " plus
// the error. A refusal still fills its index, so the annotated and stripped lists compare position
// by position. Games are numbered from 1 for convertGame, so its messages count the same way the
// failure output here does.
std::vector<std::string> scriptsOf(const std::string& pgnText, const std::string& source)
{
    std::vector<std::string> scripts;
    const std::vector<chess::PgnGame> games = chess::readPgn(pgnText);
    for (std::size_t i = 0; i < games.size(); ++i) {
        const chess::Conversion conversion = chess::convertGame(games[i], static_cast<int>(i + 1));
        scripts.push_back(conversion.game ? chess::formatScript(conversion.game->script)
                                          : "refused: " + conversion.error);
        // EXPECT rather than ASSERT: one refused game is reported, and the remaining games are
        // still converted and compared.
        EXPECT_TRUE(conversion.game) << source << ", game " << i + 1 << ": " << conversion.error;
    }
    return scripts;
}

// The parameter is the path of one PGN file; each file becomes its own test instance.
class AnnotationsChangeNoMove : public testing::TestWithParam<std::string> {};

// Comments, their commands, glyphs and variations are kept for showing only:
// each game gives the same move script as the same game with all of them
// taken out by pgn-extract.
TEST_P(AnnotationsChangeNoMove, EachGameGivesTheScriptOfItsBareMoves)
{
    const std::string path = GetParam();
    ASSERT_TRUE(std::filesystem::exists(path)) << path << " is missing; scripts/install-deps.sh installs it";
    const std::optional<std::string> pgnExtract = pgnExtractPath();
    ASSERT_TRUE(pgnExtract) << "pgn-extract is missing; scripts/install-deps.sh installs it";
    // The -C, -N and -V options drop comments, glyphs and variations, and -s silences
    // pgn-extract's reports. Discarding stderr keeps only the PGN text that is parsed below.
    const std::string bare = commandOutput(*pgnExtract + " -C -N -V -s '" + path + "' 2>/dev/null");

    const std::vector<std::string> annotated = scriptsOf(readFile(path), path);
    const std::vector<std::string> stripped = scriptsOf(bare, path + " without annotations");
    // An empty list would make the loop below pass without checking anything, so at least one game
    // must come out of the file.
    ASSERT_FALSE(annotated.empty());
    // Equal counts show that pgn-extract kept every game, so index i names the same game in both
    // lists.
    ASSERT_EQ(annotated.size(), stripped.size());
    for (std::size_t i = 0; i < annotated.size(); ++i)
        EXPECT_EQ(annotated[i], stripped[i]) << "game " << i + 1 << " of " << path;
}

INSTANTIATE_TEST_SUITE_P(Files, AnnotationsChangeNoMove,
                         testing::Values(TOVARUNE_SOURCE_DIR "/data/sample.pgn",
                                         TOVARUNE_SOURCE_DIR "/tests/pgn/annotated_games.pgn",
                                         TOVARUNE_SOURCE_DIR "/tests/pgn/replay_games.pgn",
                                         TOVARUNE_SOURCE_DIR "/tests/pgn/setup_games.pgn",
                                         TOVARUNE_SOURCE_DIR "/tests/overlay/motion_games.pgn",
                                         TOVARUNE_SOURCE_DIR "/tools/fuzz/annotated.pgn",
                                         "/usr/share/pgn-extract/eco.pgn"),
                         [](const auto& testInfo) {
                             // Instance names come from the file stem with underscores dropped,
                             // e.g. annotated_games.pgn gives annotatedgames, because gtest
                             // parameter names must be plain alphanumerics.
                             std::string name = std::filesystem::path(testInfo.param).stem().string();
                             std::erase(name, '_');
                             return name;
                         });

}  // namespace
