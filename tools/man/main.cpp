/*
 * Writes each program's manual page, plus a bash completion for each page whose option table has
 * rows, into a folder given as the only argument. It stops with status 1 at the first file it
 * cannot write. A wrong argument count gives status 2.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/cli/bash_completion.h"
#include "tools/man/man_pages.h"

namespace {

bool writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    // Tested after close, so a failed flush counts as a failed write.
    if (!out)
        std::fprintf(stderr, "tovarune-manpages: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

}  // namespace

// Writes every program's manual page into the folder named, and the bash
// completions of those with options into its completions/.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tovarune-manpages FOLDER\n");
        return 2;
    }
    std::error_code error;
    const std::string folder = argv[1];
    // The error is ignored. A folder that could not be created shows up as the first file that
    // fails to write.
    std::filesystem::create_directories(folder + "/completions", error);
    for (const ManPageFile& page : allManPages()) {
        if (!writeFile(folder + "/" + page.fileName, page.text))
            return 1;
        // A page whose option table has no rows gets no completion file.
        if (!page.table->rows.empty() &&
            !writeFile(folder + "/completions/" + std::string(page.table->tool), bashCompletion(*page.table)))
            return 1;
    }
    return 0;
}
