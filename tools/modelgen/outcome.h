// Success, or the reason something could not be done.
#pragma once

#include <string>

namespace modelgen {

struct Outcome {
    bool ok = true;
    std::string error;
};

inline Outcome failure(std::string error) { return {false, std::move(error)}; }

}  // namespace modelgen
