#pragma once

#include <sys/types.h>

#include <filesystem>
#include <future>
#include <string>

// What output-target tests set up and look at: device nodes, modes and small
// file systems of their own.

bool isCharacterDevice(const std::filesystem::path& path, dev_t device);

// The permission bits; 0 when the path cannot be read.
mode_t modeOf(const std::filesystem::path& path);

// A node for the device /dev/NAME made in the test folder where we may, so
// that a fault replaces the copy rather than the system's; elsewhere the
// system's own, which we could not replace anyway; empty when neither.
std::string deviceLike(const std::filesystem::path& folder, const std::string& name, unsigned major, unsigned minor);

// The node deviceLike chose.
std::filesystem::path deviceNamed(const std::filesystem::path& folder, const std::string& name);

// A small tmpfs at folder/name; false where mounting is not allowed.
bool mountTmpfs(const std::filesystem::path& folder, const std::string& name, unsigned long flags,
                const char* options);

// Reads a FIFO to its end on a thread of its own, so that a writer opening
// it is not held waiting for a reader.
std::future<std::string> startFifoReader(const std::filesystem::path& fifo);

// What the reader got; first frees it should no writer ever have opened the
// FIFO.
std::string finishFifoReader(std::future<std::string>& reader, const std::filesystem::path& fifo);
