/*
 * Plays move scripts full of extreme ranks, stray bytes and random noise to their end, then checks
 * that every piece of both colours keeps a finite x and z position. One helper does the playing
 * and the checking. One test feeds it fixed hostile scripts, and the other feeds it forty
 * generated ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "replay/headless_replay.h"
#include "replay/replay_run.h"

namespace {

// A mover sent to an absurdly distant square may travel for the rest of the
// run; what matters is that reading and stepping stay defined and finite.
void expectFinitePositionsAfterPlaying(const std::string& script, const std::string& label)
{
    HeadlessReplay f(script);
    // The run plays at sixty ticks per second and is capped at 20000 ticks, so it ends at the cap
    // even while a mover is still heading for a distant rank.
    playToEnd(f.scene, 60, 20000);
    for (const auto* pieces : {&f.scene.whitePieces, &f.scene.blackPieces})
        for (const Piece* piece : *pieces) {
            EXPECT_TRUE(std::isfinite(piece->position.x)) << label;
            EXPECT_TRUE(std::isfinite(piece->position.z)) << label;
        }
}

}  // namespace

TEST(HostileScript, ExtremeRanksAndOddBytesStayDefined)
{
    // The cases cover ranks at and beyond the integer limits, a hexadecimal rank, non-ASCII bytes
    // and letters trailing a rank. The NUL case is built with an explicit length so that all four
    // NUL bytes stay in the script.
    const std::string cases[] = {
        "e2 e2147483647\n",
        "e2 e-2147483648\n",
        "e2 e99999999999999999999\n",
        "e2 e0xffffffffffff\n",
        "e2 e-99999999999999999999\n",
        std::string("e2 \xff" "4\n\xe9" "2 \x80" "3\n"),
        std::string("\0\0\0\0", 4) + "e2 e4",
        "e2 e4q\nq7 q5q\nqqqq\n",
        "h2 h-1\nh-1 h9\nh9 h0\n",
    };
    for (const std::string& script : cases)
        expectFinitePositionsAfterPlaying(script, "script " + script);
}

TEST(HostileScript, RandomBytesNeverHangOrCrash)
{
    // A fixed seed makes a failing round repeat exactly.
    std::mt19937 random(20261212);
    const std::string alphabet = "abcdefghqrbnxE012345678 \n\r\t-+0x";
    for (int round = 0; round < 40; ++round) {
        std::string script;
        // Each script is between 1 and 300 characters long.
        const int length = 1 + static_cast<int>(random() % 300);
        // Even rounds take any byte value. Odd rounds draw only from the alphabet, so more of
        // their entries come close to readable.
        for (int i = 0; i < length; ++i)
            script += round % 2 == 0 ? static_cast<char>(random() & 0xFF) : alphabet[random() % alphabet.size()];
        expectFinitePositionsAfterPlaying(script, "round " + std::to_string(round));
    }
}
