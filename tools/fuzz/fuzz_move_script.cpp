// libFuzzer entry point for the move-script reader: the input is a script
// replayed on the stand-in board for a bounded number of ticks, as the
// viewer would replay it. The first byte picks the tick rate, so slow and
// fast rates both meet odd scripts.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "replay/headless_replay.h"
#include "replay/replay_run.h"

namespace {

constexpr float tickRates[] = {1.0f, 7.5f, 60.0f, 1000.0f};
constexpr int64_t maxTicks = 4000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const float rate = tickRates[data[0] % 4];
    HeadlessReplay replay(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    playToEnd(replay.scene, rate, maxTicks);
    // Moves never add or drop pieces, and the board keeps its 32.
    if (replay.scene.whitePieces.size() != 16 || replay.scene.blackPieces.size() != 16)
        std::abort();
    return 0;
}
