/*
 * Passes every row of the tool's option table to checkEveryRow, together with the command-line
 * parser and the usage text.
 */
#include <gtest/gtest.h>

#include "tests/support/option_rows_check.h"
#include "tools/pgn/command_line.h"

TEST(PgnOptionsTest, EveryRowOfTheTableIsTakenListedAndChecked)
{
    // Extra words each option needs before the parser accepts it. For example, --rate is refused
    // unless --replay and a script name come with it, and the engine options need --analyse.
    const Companions companions = {{"--rate", {"--replay", "plan.txt"}},
                                   {"--engine", {"--analyse"}},
                                   {"--analyse-time", {"--analyse"}},
                                   {"--depth", {"--analyse"}},
                                   {"--nodes", {"--analyse"}},
                                   {"--engines", {"--analyse"}}};
    checkEveryRow(
        tovarune::pgnOptionTable(),
        [](const std::vector<std::string>& words) {
            // The parser's error for the given words, used to tell whether a row is accepted.
            return tovarune::parseCommandLine({words.begin(), words.end()}).error;
        },
        tovarune::usageText(), companions);
}
