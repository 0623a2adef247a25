#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// A command line written as one string, split at spaces into the arguments
// a parser takes; they stay valid until the next call.
inline std::vector<std::string_view> words(const std::string& line)
{
    static std::vector<std::string> storage;
    storage.clear();
    std::istringstream in(line);
    for (std::string word; in >> word;)
        storage.push_back(word);
    return {storage.begin(), storage.end()};
}
