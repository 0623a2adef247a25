// Writes the files lib3ds itself writes (the checker tests' fixtures) into a
// folder, as the fuzzer's starting corpus.

#include <cstdio>
#include <filesystem>

#include "tools/fuzz/lib3ds_files.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s corpus-folder\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const NamedFixture& fixture : validFixtures())
        writeBytes(folder / (std::string(fixture.name) + ".3ds"), fixture.make());
    writeBytes(folder / "fan.3ds", fanFile(128));
    return 0;
}
