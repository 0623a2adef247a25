#pragma once

#include <functional>
#include <vector>

// Runs job in a forked child, so that it meets a process with nothing loaded
// or initialised yet, and returns the numbers it produced; empty when the
// child failed. Call it before this process opens a window or starts threads.
std::vector<double> runInChild(const std::function<std::vector<double>()>& job);
