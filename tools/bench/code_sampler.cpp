/*
 * Counts where the calling thread spends CPU time by sampling its instruction address with a perf
 * task-clock event whose records land in a shared ring buffer. openCodeSampler finds the
 * executable's code range and maps the ring. beginSampling and endSampling enable and disable the
 * event, and endSampling drains the ring into file-scope counts. closeCodeSampler unmaps the ring
 * and returns those counts. All state lives in file-scope variables, so the calls must come in
 * that order and one sampler serves the whole process.
 */
#include "tools/bench/code_sampler.h"

#include <link.h>
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace {

// The mapping is one header page plus these data pages, 257 pages in all.
constexpr std::size_t DATA_PAGES = 256;  // a power of two, as perf requires

std::uintptr_t ownCodeStart = 0;
std::uintptr_t ownCodeEnd = 0;
int eventFile = -1;
void* ring = nullptr;
std::size_t pageSize = 0;
CodeSamples counts;

// The executable is the first object dl_iterate_phdr reports; its code is
// its one executable loadable segment.
int findOwnCode(dl_phdr_info* info, std::size_t, void*)
{
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type == PT_LOAD && (header.p_flags & PF_X) != 0) {
            ownCodeStart = info->dlpi_addr + header.p_vaddr;
            ownCodeEnd = ownCodeStart + header.p_memsz;
        }
    }
    // A nonzero return stops dl_iterate_phdr after the first object, so only the executable's
    // headers are scanned.
    return 1;
}

int openTaskClock(double intervalMs, bool withKernel)
{
    perf_event_attr attr{};
    attr.size = sizeof attr;
    attr.type = PERF_TYPE_SOFTWARE;
    attr.config = PERF_COUNT_SW_TASK_CLOCK;
    // The period is in nanoseconds of task clock: an interval of 0.5 ms gives 500000.
    attr.sample_period = static_cast<std::uint64_t>(intervalMs * 1e6);
    attr.sample_type = PERF_SAMPLE_IP;
    attr.disabled = 1;
    attr.exclude_kernel = withKernel ? 0 : 1;
    attr.exclude_hv = 1;
    // A pid of 0 with cpu -1 follows the calling thread on any CPU, so openCodeSampler must run on
    // the thread to be measured.
    return static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
}

// Reads every record written since the last call and frees its space.
void drainRing()
{
    auto* header = static_cast<perf_event_mmap_page*>(ring);
    const unsigned char* data = static_cast<const unsigned char*>(ring) + pageSize;
    const std::uint64_t size = DATA_PAGES * pageSize;
    const std::uint64_t head = __atomic_load_n(&header->data_head, __ATOMIC_ACQUIRE);
    std::uint64_t tail = header->data_tail;
    while (tail < head) {
        perf_event_header record{};
        // A sample with PERF_SAMPLE_IP is the header followed by one 64-bit address. It is copied
        // byte by byte modulo the ring size because it may wrap past the buffer's end.
        unsigned char bytes[sizeof record + sizeof(std::uint64_t)];
        for (std::size_t i = 0; i < sizeof bytes; ++i)
            bytes[i] = data[(tail + i) % size];
        std::memcpy(&record, bytes, sizeof record);
        if (record.size == 0)
            break;
        if (record.type == PERF_RECORD_SAMPLE) {
            std::uint64_t address = 0;
            std::memcpy(&address, bytes + sizeof record, sizeof address);
            // Addresses inside the executable's code count as own; all others, kernel addresses
            // included when they are sampled, count as elsewhere.
            if (address >= ownCodeStart && address < ownCodeEnd)
                ++counts.own;
            else
                ++counts.elsewhere;
        }
        tail += record.size;
    }
    // Publishing the new tail with release order tells the kernel that the space read so far may
    // be overwritten.
    __atomic_store_n(&header->data_tail, tail, __ATOMIC_RELEASE);
}

}  // namespace

bool openCodeSampler(double intervalMs)
{
    dl_iterate_phdr(findOwnCode, nullptr);
    // Kernel addresses are tried first. Where that open fails, the retry excludes the kernel.
    eventFile = openTaskClock(intervalMs, true);
    if (eventFile < 0)
        eventFile = openTaskClock(intervalMs, false);
    if (eventFile < 0)
        return false;
    pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    ring = mmap(nullptr, (DATA_PAGES + 1) * pageSize, PROT_READ | PROT_WRITE, MAP_SHARED, eventFile, 0);
    if (ring == MAP_FAILED) {
        close(eventFile);
        eventFile = -1;
        return false;
    }
    return true;
}

void beginSampling()
{
    ioctl(eventFile, PERF_EVENT_IOC_ENABLE, 0);
}

void endSampling()
{
    ioctl(eventFile, PERF_EVENT_IOC_DISABLE, 0);
    drainRing();
}

CodeSamples closeCodeSampler()
{
    munmap(ring, (DATA_PAGES + 1) * pageSize);
    close(eventFile);
    eventFile = -1;
    return counts;
}
