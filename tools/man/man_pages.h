#pragma once

#include <string>
#include <vector>

#include "tools/cli/option_table.h"

// A program's manual page: its file name ("tovarune-record.1"), the table
// it was made from, and the roff text.
struct ManPageFile {
    std::string fileName;
    const OptionTable* table = nullptr;
    std::string text;
};

// The pages of every program, made from their option tables.
std::vector<ManPageFile> allManPages();
