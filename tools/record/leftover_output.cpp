/*
 * Scans a folder for the hidden temporaries of one output name and removes those whose maker
 * process no longer runs. makerOf parses names of the form .NAME.PID.N.tmp or
 * .NAME.PID.N.tmp.parts and returns the PID, and running probes it with signal 0. An error while
 * listing the folder ends the scan quietly, and failed removals are ignored.
 */
#include "tools/record/leftover_output.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <optional>
#include <string_view>

#include <sys/types.h>

namespace {

bool running(pid_t pid)
{
    // EPERM means the process exists but cannot be signalled by this one, so it counts as running.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// The process that made `entry` when it is one of NAME's temporaries.
std::optional<pid_t> makerOf(std::string_view entry, const std::string& name)
{
    const std::string stem = "." + name + ".";
    if (!entry.starts_with(stem))
        return std::nullopt;
    entry.remove_prefix(stem.size());
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), pid);
    // The pid must be positive and followed by a dot; for name clip.mp4, ".clip.mp4.4242.7.tmp"
    // gives 4242.
    if (error != std::errc() || pid <= 0 || end == entry.data() + entry.size() || *end != '.')
        return std::nullopt;
    std::string_view rest(end + 1, entry.data() + entry.size() - (end + 1));
    const std::size_t digits = rest.find_first_not_of("0123456789");
    // At least one digit must follow the pid, and something must come after the digits.
    if (digits == 0 || digits == std::string_view::npos)
        return std::nullopt;
    rest.remove_prefix(digits);
    return rest == ".tmp" || rest == ".tmp.parts" ? std::optional<pid_t>(pid) : std::nullopt;
}

}  // namespace

void removeLeftoverOutput(const std::filesystem::path& folder, const std::string& name)
{
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::optional<pid_t> maker = makerOf(entry->path().filename().string(), name);
        if (maker && !running(*maker)) {
            std::error_code ignored;
            std::filesystem::remove_all(entry->path(), ignored);
        }
    }
}
