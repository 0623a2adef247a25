#include "app/start_up_heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::size_t MB = std::size_t{1} << 20;
constexpr std::size_t HUGE_PAGE = 2 * MB;
constexpr std::size_t HEAP_STEP = 64 * MB;
// The shadow map's 8 MB and every texture stay below this, so they come
// from the heap and not from mappings of their own.
constexpr std::size_t OWN_MAPPING_FROM = 32 * MB;
// More than the heap has left at start-up, so that it must grow for it.
constexpr std::size_t FIRST_BLOCK = 16 * MB;

}  // namespace

void useLargePageHeap()
{
    if (mallopt(M_MMAP_THRESHOLD, static_cast<int>(OWN_MAPPING_FROM)) != 1 ||
        mallopt(M_TOP_PAD, static_cast<int>(HEAP_STEP)) != 1 ||
        mallopt(M_TRIM_THRESHOLD, static_cast<int>(4 * HEAP_STEP)) != 1)
        return;
    // The heap grows for this block by the block and a whole step; the
    // region from the block to the break is then all fresh.
    void* const block = std::malloc(FIRST_BLOCK);
    const auto first = reinterpret_cast<std::uintptr_t>(block);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t from = (first + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
    if (block != nullptr && first < end && end - first <= FIRST_BLOCK + 2 * HEAP_STEP && from < end)
        madvise(reinterpret_cast<void*>(from), end - from, MADV_HUGEPAGE);
    std::free(block);
}
