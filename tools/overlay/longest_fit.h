#pragma once

#include <cstddef>
#include <functional>

// The longest length, `most` at most, of a text's start that `fits` takes,
// found by halving: widths grow with the length, so a start that fits has
// every shorter start fitting too. 0 when no start does; `fits` is asked
// about a length at most once, and never about 0.
std::size_t longestFittingLength(std::size_t most, const std::function<bool(std::size_t length)>& fits);
