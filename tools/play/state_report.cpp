#include "tools/play/state_report.h"

#include <cstdio>

#include "app/frame_capture.h"
#include "tools/play/board_occupancy.h"
#include "tools/play/player_text.h"

namespace {

// 64-bit FNV-1a of the frame, so a test can tell frames apart from the
// state file alone.
unsigned long long frameHash(const Image& image)
{
    unsigned long long hash = 14695981039346656037ull;
    for (const unsigned char byte : image.rgb) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Written whole under another name and renamed, so a reader never sees half.
void writeStateFile(const Player& player, const std::string& path, unsigned long long hash)
{
    const std::string temporary = path + ".new";
    FILE* file = std::fopen(temporary.c_str(), "w");
    if (file == nullptr)
        return;
    std::fprintf(file, "%s board=%s frame=%016llx\n",
                 describePlayerState(player.state, player.clock, *player.timeline, player.look.record).c_str(),
                 boardOccupancy(*player.scene).c_str(), hash);
    if (std::fclose(file) == 0)
        std::rename(temporary.c_str(), path.c_str());
}

}  // namespace

void writeStateReport(const Player& player, const std::string& path)
{
    const Scene& scene = *player.scene;
    writeStateFile(player, path, frameHash(readBackBuffer(scene.windowWidth, scene.windowHeight)));
}
