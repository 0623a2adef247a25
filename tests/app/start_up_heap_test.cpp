/*
 * Checks that after useLargePageHeap a block the size of the shadow map lies in memory advised for
 * huge pages. It does this by finding the mapping that contains the block's last byte in
 * /proc/self/smaps and reading that mapping's VmFlags line.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "app/start_up_heap.h"

namespace {

// The VmFlags line of the mapping that holds `address`, from /proc/self/smaps.
std::string mappingFlags(const void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream range(line);
        // Mapping headers start "from-to" in hex; each VmFlags line after a header belongs to that
        // mapping.
        if (range >> std::hex >> from >> dash >> to && dash == '-')
            inside = from <= at && at < to;
        else if (inside && line.rfind("VmFlags:", 0) == 0)
            return line;
    }
    return {};
}

}  // namespace

TEST(StartUpHeapTest, AShadowMapSizedBlockLandsOnMemoryAdvisedForHugePages)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps no program-break heap";
#endif
    useLargePageHeap();
    // 2048 * 2048 * 2 = 8,388,608 bytes.
    constexpr std::size_t SHADOW_MAP_BYTES = 2048 * 2048 * 2;
    void* block = std::malloc(SHADOW_MAP_BYTES);
    ASSERT_NE(block, nullptr);
    // Writing to every byte makes each page present before its flags are read.
    std::memset(block, 1, SHADOW_MAP_BYTES);
    // Its first bytes may share a huge page's span with older heap data.
    const std::string flags = mappingFlags(static_cast<char*>(block) + SHADOW_MAP_BYTES - 1);
    std::free(block);
    ASSERT_FALSE(flags.empty());
    // The padding lets " hg " match a flag at the end of the line as a whole word.
    EXPECT_NE((flags + " ").find(" hg "), std::string::npos) << flags;
}
