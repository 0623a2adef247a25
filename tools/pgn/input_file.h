#pragma once

#include <optional>
#include <string>

namespace tovarune {

struct InputText {
    std::optional<std::string> text;
    std::string error;  // set when the input cannot be read
};

// The whole of a file, or of standard input when `path` is "-".
InputText readInput(const std::string& path);

}  // namespace tovarune
